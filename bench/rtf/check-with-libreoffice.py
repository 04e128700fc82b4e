#!/usr/bin/env python3
"""Does LibreOffice see in Tavlen's RTF what Tavlen sees in it?

Every RTF fixture under tests/data/rtf is converted by tavlen-cli to RTF (Tavlen's output); that
output is read back by tavlen-cli (into the XML form, which is counted) and opened by LibreOffice
(converted to ODT, whose content is counted). Pictures, tables, cells, list items and links are
compared fixture by fixture, and so are bookmarks (Tavlen's checkpoints). Run by hand; needs LibreOffice Writer:
    sudo apt-get install --no-install-recommends libreoffice-writer-nogui
Usage: check-with-libreoffice.py BUILD_DIR   (a build with tavlen-cli)
Exit status 0 when every count agrees.
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

KINDS = ("pictures", "tables", "cells", "list items", "links", "bookmarks")

ODF_TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
ODF_TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
ODF_DRAW = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"


def tavlen_counts(xml_path):
    """What Tavlen's own reading holds, from its XML form of the document."""
    root = ET.parse(xml_path).getroot()
    counts = dict.fromkeys(KINDS, 0)
    counts["pictures"] = sum(1 for _ in root.iter("picture"))
    counts["tables"] = sum(1 for _ in root.iter("table"))
    counts["cells"] = sum(1 for _ in root.iter("cell"))
    counts["list items"] = sum(1 for p in root.iter("p") if p.get("list", "-1") != "-1")
    counts["bookmarks"] = sum(1 for e in root.iter() if e.tag in ("checkpoint", "endcheckpoint"))
    # A link's text may be several runs in a row with one target: one link.
    for parent in root.iter():
        previous = None
        for child in parent:
            tag = child.get("tag", "") if child.tag == "t" else ""
            if tag and tag != previous:
                counts["links"] += 1
            previous = tag if child.tag == "t" else None
    return counts


def libreoffice_counts(odt_path):
    """What LibreOffice made of the file, from the ODT's content."""
    with zipfile.ZipFile(odt_path) as odt:
        root = ET.fromstring(odt.read("content.xml"))
    counts = dict.fromkeys(KINDS, 0)
    counts["pictures"] = sum(1 for _ in root.iter(f"{{{ODF_DRAW}}}image"))
    counts["tables"] = sum(1 for _ in root.iter(f"{{{ODF_TABLE}}}table"))
    counts["cells"] = sum(1 for _ in root.iter(f"{{{ODF_TABLE}}}table-cell"))
    for item in root.iter(f"{{{ODF_TEXT}}}list-item"):
        counts["list items"] += sum(1 for child in item if child.tag in (f"{{{ODF_TEXT}}}p", f"{{{ODF_TEXT}}}h"))
    counts["links"] = sum(1 for _ in root.iter(f"{{{ODF_TEXT}}}a"))
    counts["bookmarks"] = sum(1 for e in root.iter() if e.tag in (f"{{{ODF_TEXT}}}bookmark", f"{{{ODF_TEXT}}}bookmark-start"))
    return counts


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = pathlib.Path(sys.argv[1]) / "tavlen-cli"
    if not os.access(cli, os.X_OK):
        sys.exit(f"missing {cli}: build tavlen-cli first")
    if not shutil.which("soffice"):
        sys.exit("needs LibreOffice Writer (soffice)")
    fixtures_dir = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "rtf"
    fixtures = sorted(fixtures_dir.rglob("*.rtf"))
    if not fixtures:
        sys.exit(f"no RTF fixtures under {fixtures_dir}")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        written = []
        for n, fixture in enumerate(fixtures):
            out = work / f"{n:03d}.rtf"
            subprocess.run([str(cli), "convert", str(fixture), str(out)], env=env, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run([str(cli), "convert", str(out), str(out.with_suffix(".xml"))], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            written.append(out)
        profile = (work / "lo-profile").as_uri()
        subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", "odt",
                        "--outdir", str(work / "odt")] + [str(w) for w in written],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        header = f"{'fixture':40}" + "".join(f"{k:>14}" for k in KINDS)
        print("Tavlen's reading / LibreOffice's, of Tavlen's RTF output")
        print(header)
        agreed = differed = 0
        totals = {k: [0, 0] for k in KINDS}
        for fixture, out in zip(fixtures, written):
            ours = tavlen_counts(out.with_suffix(".xml"))
            odt = work / "odt" / out.with_suffix(".odt").name
            theirs = libreoffice_counts(odt) if odt.exists() else None
            cells = []
            for k in KINDS:
                t = theirs[k] if theirs else "-"
                same = theirs is not None and ours[k] == t
                agreed += same
                differed += not same
                totals[k][0] += ours[k]
                totals[k][1] += t if theirs else 0
                cells.append(f"{ours[k]}/{t}{'' if same else ' !'}")
            print(f"{str(fixture.relative_to(fixtures_dir)):40}" + "".join(f"{c:>14}" for c in cells))
        print(f"{'total':40}" + "".join(f"{f'{a}/{b}':>14}" for a, b in totals.values()))
        print(f"{agreed} passed, {differed} failed")
        return 0 if differed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
