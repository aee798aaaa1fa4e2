// A class set's PDFs, each with the bit by which a worker is asked for it (SetFile in
// web/worker_main.cc), in groups that may be made by workers of their own.
export const SET_FILE_GROUPS = [
  [{ name: 'worksheets', bit: 1 }],
  [{ name: 'keys', bit: 2 }],
  [{ name: 'solutions', bit: 4 }],
  [{ name: 'largePrint', bit: 8 }, { name: 'solutionsLargePrint', bit: 16 }],
];

export const SET_FILES = SET_FILE_GROUPS.flat();
