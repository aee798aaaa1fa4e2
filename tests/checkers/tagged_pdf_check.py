#!/usr/bin/python3
"""Checks that a PDF is tagged as a screen reader needs it, read with pikepdf, not with
the program's own writer: the catalogue's entries, every text in marked content that a
structure element owns through the parent tree or in an artifact, the structure's types,
their nesting and the list's order, and an /Alt in words on every Formula.

Prints the structure in reading order, one element a line, indented by its depth, with
the text of a heading, paragraph, label or formula (and a Formula's /Alt in brackets); says every fault on standard error and exits
with status 1 when there is one.

    tagged_pdf_check.py FILE.pdf
"""
import re
import sys
from xml.etree import ElementTree

import pikepdf

# What each structure type may hold: element types, and "mcid" for marked content.
ALLOWED_KIDS = {
    "Document": {"Sect", "H1", "P", "L"},
    "Sect": {"H1", "P", "L"},
    "H1": {"mcid"},
    "P": {"mcid", "Formula"},
    "L": {"LI"},
    "LI": {"Lbl", "LBody"},
    "Lbl": {"mcid"},
    "LBody": {"mcid", "Formula", "P"},
    "Formula": {"mcid"},
}
# Characters an /Alt in words has no need of.
SYMBOLS = re.compile("[²³±≈·×√=+/()]|-(?! )")

faults = []


def fault(text):
    faults.append(text)


def to_unicode_map(font):
    """The ToUnicode map of a Type 0 font: 2-byte code to text."""
    cmap = font.ToUnicode.read_bytes().decode("latin-1")
    mapping = {}
    for block in re.findall(r"beginbfchar(.*?)endbfchar", cmap, re.S):
        for code, text in re.findall(r"<([0-9A-Fa-f]{4})>\s*<([0-9A-Fa-f]+)>", block):
            mapping[int(code, 16)] = bytes.fromhex(text).decode("utf-16-be")
    return mapping


def marked_texts(page, number):
    """Every MCID of the page with its text; faults for text outside marked content."""
    fonts = {}
    resources = page.obj.get("/Resources") or page.obj.Parent.get("/Resources")
    for name, font in resources.Font.items():
        fonts[name] = to_unicode_map(font)
    texts = {}
    stack = []  # each open sequence: its MCID, or "artifact", or None
    font = None
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        if op == "BDC":
            tag, properties = operands
            if isinstance(properties, pikepdf.Dictionary) and "/ActualText" in properties:
                # What the drawing inside stands for: it is read in place of the drawing.
                owner = next((entry for entry in reversed(stack) if isinstance(entry, int)), None)
                if owner is not None:
                    texts[owner] += str(properties.ActualText)
                stack.append("actual")
            elif str(tag) == "/Artifact":
                stack.append("artifact")
            elif isinstance(properties, pikepdf.Dictionary) and "/MCID" in properties:
                mcid = int(properties.MCID)
                if mcid in texts:
                    fault(f"page {number}: MCID {mcid} marks two sequences")
                texts[mcid] = ""
                stack.append(mcid)
            else:
                stack.append(None)
        elif op == "BMC":
            stack.append("artifact" if str(operands[0]) == "/Artifact" else None)
        elif op == "EMC":
            if not stack:
                fault(f"page {number}: EMC without a sequence")
            else:
                stack.pop()
        elif op == "Tf":
            font = fonts[str(operands[0])]
        elif op in ("Tj", "TJ", "'", '"'):
            owner = next((entry for entry in reversed(stack) if entry is not None), None)
            strings = operands[0] if op == "TJ" else [operands[-1]]
            raw = b"".join(bytes(item) for item in strings if isinstance(item, pikepdf.String))
            text = "".join(font.get(raw[at] << 8 | raw[at + 1], "\ufffd") for at in range(0, len(raw) - 1, 2))
            if owner is None:
                fault(f"page {number}: text outside marked content: {text!r}")
            elif owner not in ("artifact", "actual"):
                texts[owner] += text
    if stack:
        fault(f"page {number}: a marked-content sequence is never closed")
    return texts


def main(path):
    pdf = pikepdf.open(path)
    root = pdf.Root
    if root.get("/MarkInfo", {}).get("/Marked") is not True:
        fault("the catalogue has no /MarkInfo << /Marked true >>")
    if str(root.get("/Lang", "")) != "en-US":
        fault("the catalogue's /Lang is not en-US")
    if root.get("/ViewerPreferences", {}).get("/DisplayDocTitle") is not True:
        fault("the catalogue has no /ViewerPreferences << /DisplayDocTitle true >>")
    title = str(pdf.docinfo.get("/Title", ""))
    if not title:
        fault("the Info dictionary has no /Title")
    xmp = ElementTree.fromstring(root.Metadata.read_bytes()) if "/Metadata" in root else ElementTree.Element("none")
    dc_title = next(xmp.iter("{http://purl.org/dc/elements/1.1/}title"), None)
    xmp_titles = [li.text for li in dc_title.iter("{http://www.w3.org/1999/02/22-rdf-syntax-ns#}li")] if dc_title is not None else []
    if xmp_titles != [title]:
        fault(f"the XMP dc:title {xmp_titles} is not the title {title!r}")
    parts = [part.text for part in xmp.iter("{http://www.aiim.org/pdfua/ns/id/}part")]
    parts += [value for element in xmp.iter() for key, value in element.attrib.items() if key == "{http://www.aiim.org/pdfua/ns/id/}part"]
    if parts != ["1"]:
        fault("the XMP metadata has no pdfuaid:part 1")
    tree = root.get("/StructTreeRoot")
    if tree is None or "/ParentTree" not in tree:
        fault("the catalogue has no /StructTreeRoot with a /ParentTree")
        return
    parent_tree = pikepdf.NumberTree(tree.ParentTree)

    pages = {}  # object number of each page: (its number, its MCIDs' texts)
    for number, page in enumerate(pdf.pages, 1):
        if page.obj.get("/Tabs") != pikepdf.Name.S:
            fault(f"page {number} has no /Tabs /S")
        texts = marked_texts(page, number)
        if texts and "/StructParents" not in page.obj:
            fault(f"page {number} marks content but has no /StructParents")
        pages[page.obj.objgen] = (number, texts, page.obj.get("/StructParents"))

    owned = set()
    lines = []

    def walk(element, parent, depth):
        kind = str(element.get("/S", ""))[1:]
        if kind not in ALLOWED_KIDS:
            fault(f"a structure element of type {kind!r}")
            return ""
        if parent is not None and element.get("/P") is not None and element.P.objgen != parent.objgen:
            fault(f"a {kind}'s /P is not its parent")
        kids = element.get("/K")
        kids = list(kids) if isinstance(kids, pikepdf.Array) else ([] if kids is None else [kids])
        page = element.get("/Pg")
        index = len(lines)
        lines.append(None)
        text = ""
        kinds = []
        for kid in kids:
            if isinstance(kid, int) or (isinstance(kid, pikepdf.Dictionary) and "/MCID" in kid):
                on = kid.get("/Pg", page) if isinstance(kid, pikepdf.Dictionary) else page
                mcid = int(kid.MCID) if isinstance(kid, pikepdf.Dictionary) else int(kid)
                kinds.append("mcid")
                if on is None or on.objgen not in pages:
                    fault(f"a {kind}'s MCID {mcid} is on no page")
                    continue
                page_number, texts, struct_parents = pages[on.objgen]
                if mcid not in texts:
                    fault(f"page {page_number}: MCID {mcid} of a {kind} marks nothing")
                    continue
                if (on.objgen, mcid) in owned:
                    fault(f"page {page_number}: MCID {mcid} has two owners")
                owned.add((on.objgen, mcid))
                owners = parent_tree.get(int(struct_parents)) if struct_parents is not None else None
                if owners is None or mcid >= len(owners) or owners[mcid].objgen != element.objgen:
                    fault(f"page {page_number}: the parent tree does not give MCID {mcid} its {kind}")
                text += (" " if text else "") + texts[mcid]
            elif isinstance(kid, pikepdf.Dictionary) and "/S" in kid:
                kinds.append(str(kid.S)[1:])
                said = walk(kid, element, depth + 1)
                if kind not in ("Document", "Sect", "L", "LI"):
                    text += (" " if text else "") + said
            else:
                fault(f"a {kind} has a kid that is neither an element nor marked content")
        for kid_kind in kinds:
            if kid_kind not in ALLOWED_KIDS[kind]:
                fault(f"a {kind} holds a {kid_kind}")
        if kind == "Sect" and kinds[:1] != ["H1"]:
            fault("a Sect does not begin with its H1")
        if kind == "LI" and kinds not in (["Lbl", "LBody"], ["LBody"]):
            fault(f"an LI holds {kinds}, not a Lbl and an LBody")
        if kind == "L":
            numbers = [int(re.match(r"\d+", lbl).group()) for lbl in labels_of(element) if re.match(r"\d+", lbl)]
            if numbers != sorted(numbers):
                fault(f"a list's problems are not in their numbers' order: {numbers}")
        line = "  " * depth + kind + (" " + text if kind in ("H1", "P", "Lbl", "Formula") and text else "")
        if kind == "Formula":
            alt = str(element.get("/Alt", ""))
            if not alt or SYMBOLS.search(alt):
                fault(f"the Formula {text!r} has no /Alt in words: {alt!r}")
            line += f" [{alt}]"
        lines[index] = line
        TEXTS[element.objgen] = text
        return text

    top = tree.K
    if str(top.get("/S")) != "/Document":
        fault("the structure tree does not begin with a Document")
    walk(top, None, 0)
    for page_key, (number, texts, _) in pages.items():
        for mcid in texts:
            if (page_key, mcid) not in owned:
                fault(f"page {number}: MCID {mcid} is owned by no structure element")
    print("\n".join(lines))


def labels_of(element):
    """The texts of the Lbl elements of a list's items, once they have been walked."""
    labels = []
    for item in element.K if isinstance(element.K, pikepdf.Array) else [element.K]:
        kids = item.K if isinstance(item.K, pikepdf.Array) else [item.K]
        for kid in kids:
            if isinstance(kid, pikepdf.Dictionary) and str(kid.get("/S")) == "/Lbl":
                labels.append(TEXTS.get(kid.objgen, ""))
    return labels


TEXTS = {}  # the text of each element walked, by its object's number


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: tagged_pdf_check.py FILE.pdf", file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1])
    for text in faults:
        print(text, file=sys.stderr)
    sys.exit(1 if faults else 0)
