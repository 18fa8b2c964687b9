#!/usr/bin/env bash
# Builds the Debian package into BUILD_DIR (default: build-package; its
# files installed under /usr), checks it and tries it:
#   - its contents (dpkg-deb -c), lintian without errors, the desktop entry
#     validated;
#   - installed into a throwaway root: in a private mount namespace the
#     package's files lie over /usr (an overlay; the real /usr is never
#     written), the MIME database is rebuilt there, and the installed
#     formdesk plays the special edition's journey headless on a copy of
#     the installed template, using the system-wide registration (the user
#     registry stays empty); the form and its final copy are recognised as
#     formdesk forms, a plain .docx is not; formdesk extract reads both.
# Prints the package's path last.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-package}
BUILD_DIR="$build" "$top/scripts/build.sh" -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$build"/formdesk_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/formdesk_*.deb)

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/formdesk ./usr/lib/formdesk/Kelvane/libKelvane.so ./usr/lib/formdesk/Tavrin/libTavrin.so \
         ./usr/lib/formdesk/Kelvane/Info_DB.dat ./usr/lib/formdesk/Tavrin/Info_DB.dat \
         ./usr/share/formdesk/forms/Kelvane.docx ./usr/share/formdesk/forms/Tavrin.docx \
         ./usr/share/formdesk/registry/progid/Brenlow.Tavrin.json ./usr/share/formdesk/registry/progid/Quendal.Tavrin.json \
         ./usr/share/applications/formdesk.desktop ./usr/share/icons/hicolor/scalable/apps/formdesk.svg \
         ./usr/share/mime/packages/formdesk.xml; do
  grep -qF " $f" <<<"$contents" || { echo "package.sh: $f is not in the package" >&2; exit 1; }
done
lintian_out=$(lintian "$deb" 2>&1 || true)
echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then echo "package.sh: lintian reports errors" >&2; exit 1; fi
desktop-file-validate "$top/packaging/formdesk.desktop"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
mkdir -p "$scratch/upper" "$scratch/work" "$scratch/home"
python3 - "$scratch/plain.docx" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')
    z.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>')
    z.writestr("word/document.xml", '<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>一封信</w:t></w:r></w:p></w:body></w:document>')
PY

unshare_flags=-m
[ "$(id -u)" -eq 0 ] || unshare_flags=-rm
export scratch top
unshare $unshare_flags bash -euo pipefail -c '
  mount -t overlay overlay -o "lowerdir=$scratch/root/usr:/usr,upperdir=$scratch/upper,workdir=$scratch/work" /usr
  update-mime-database /usr/share/mime
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" XDG_STATE_HOME="$scratch/home/state" \
         XDG_CACHE_HOME="$scratch/home/cache" XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_DIRS=/usr/share
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  cd "$scratch"
  [ "$(command -v formdesk)" = /usr/bin/formdesk ]
  cp /usr/share/formdesk/forms/Kelvane.docx form.docx
  formdesk script form.docx "$top/docs/journey-special.json" > log.json
  python3 -c "import json,sys; log=json.load(open(\"log.json\")); sys.exit(log[\"failed_steps\"] != 0)"
  if [ -e "$XDG_DATA_HOME/formdesk/registry" ]; then echo "package.sh: the user registry was written" >&2; exit 1; fi
  copy=$(ls form\(*\).docx)
  for f in form.docx "$copy"; do
    gio info -a standard::content-type "$f" | grep -q "application/x-formdesk-form" ||
      { echo "package.sh: $f is not recognised as a form" >&2; exit 1; }
  done
  gio info -a standard::content-type plain.docx | grep -q "wordprocessingml.document" ||
    { echo "package.sh: plain.docx is not a word-processing document" >&2; exit 1; }
  formdesk extract --format jsonl form.docx "$copy" > rows.jsonl
  python3 -c "
import json
rows = [json.loads(l) for l in open(\"rows.jsonl\")]
assert [r[\"completion_code_right\"] for r in rows] == [False, True], rows
assert all(r[\"S_1001 申请者\"] == \"林书远\" for r in rows), rows
"
'
echo "$deb"
