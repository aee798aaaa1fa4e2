# The Debian package, made by `cpack -G DEB` (scripts/package builds a release and runs
# it). Its Depends come from the libraries the commands link (libqrencode among them,
# for the check codes' QR codes), plus the font the PDFs are set in.

# The package carries the changelog, so its newest entry is this version.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^quorvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\": "
                      "add an entry for version ${PROJECT_VERSION} at its top")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <developers@quorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "algebra worksheets with answer keys for a class")
set(CPACK_PACKAGE_DESCRIPTION
    "From a colour menu in the terminal a teacher picks linear equations, quadratic\n"
    "equations or systems of two equations, the form the solutions must have, a\n"
    "level and a number of problems. Quorvane invents problems with solutions of\n"
    "exactly that form and prints a two-column worksheet followed by its answer\n"
    "key, to a printer, a command or files (a line-printer job and a PDF).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# quorvane-pdf opens libcups only to send a job to a CUPS queue, and fontconfig only
# to find the face where it is not at its path.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcups2, libfontconfig1")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Everything `cmake --install` installs, and the Debian files beside it.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)

# The installation, the commands' options and manual pages, and the package, as a
# packager and a new user meet them.
if(BUILD_TESTING)
  set(package_tests ${CMAKE_SOURCE_DIR}/tests/package)
  add_test(NAME Install.StagedAndPrefixedTreesHoldTheCommandsAndTheirDocumentsOnly
           COMMAND ${package_tests}/install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} ${QUORVANE_COMMANDS})
  add_test(NAME Options.EveryCommandAnswersHelpAndVersionAndRefusesTheRest
           COMMAND ${package_tests}/options_test.sh $<TARGET_FILE_DIR:quorvane> ${PROJECT_VERSION} ${QUORVANE_COMMANDS})
  add_test(NAME ManPages.EveryCommandHasOneAndEachLintsClean
           COMMAND ${package_tests}/man_pages_test.sh ${CMAKE_SOURCE_DIR} ${QUORVANE_COMMANDS})
  set_tests_properties(Install.StagedAndPrefixedTreesHoldTheCommandsAndTheirDocumentsOnly
                       Options.EveryCommandAnswersHelpAndVersionAndRefusesTheRest
                       ManPages.EveryCommandHasOneAndEachLintsClean PROPERTIES LABELS package)
  if(NOT QUORVANE_SANITIZE)
    # scripts/package builds its own release once, alone; the other checks read that
    # one package.
    set(package_dir ${CMAKE_BINARY_DIR}/package)
    add_test(NAME Package.Build
             COMMAND ${package_tests}/package_test.sh build ${package_dir} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} ${QUORVANE_COMMANDS})
    set_tests_properties(Package.Build PROPERTIES FIXTURES_SETUP debian_package RUN_SERIAL TRUE LABELS package)
    foreach(check_and_name IN ITEMS "lintian;LintianFindsNoErrors" "contents;HoldsTheInstalledFilesAndTheDebianOnes"
                                    "extracted;RunsWhereItIsExtracted" "depends;DependsOnThePackagesOfTheLinkedLibraries")
      list(GET check_and_name 0 check)
      list(GET check_and_name 1 name)
      add_test(NAME Package.${name}
               COMMAND ${package_tests}/package_test.sh ${check} ${package_dir} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} ${QUORVANE_COMMANDS})
      set_tests_properties(Package.${name} PROPERTIES FIXTURES_REQUIRED debian_package LABELS package)
    endforeach()
  endif()
endif()
