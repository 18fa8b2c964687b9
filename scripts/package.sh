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
#     formdesk forms, a plain .docx is not; formdesk extract reads both;
#   - the Writer extension as installed (/usr/share/formdesk/formdesk-writer.oxt):
#     its libraries' run path names the installed libraries, which they
#     resolve to there; unopkg adds it to a scratch profile (as nobody when
#     run as root: unopkg refuses root) and removes it again, and a Writer
#     on that profile runs its 检查 on the installed template
#     (scripts/check_installed_oxt.py).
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
         ./usr/share/mime/packages/formdesk.xml ./usr/share/formdesk/formdesk-writer.oxt \
         ./usr/lib/formdesk/libfd_writer.so; do
  grep -qF " $f" <<<"$contents" || { echo "package.sh: $f is not in the package" >&2; exit 1; }
done
# The extension's libraries are in the package only inside the .oxt.
if grep -q "/usr/lib/formdesk/writer" <<<"$contents"; then echo "package.sh: loose extension libraries" >&2; exit 1; fi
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

# The extension added to a scratch profile by the user who runs this (unopkg
# copies it there; nothing of the machine's LibreOffice changes).
profile="$scratch/writer-profile"
oxt="$scratch/root/usr/share/formdesk/formdesk-writer.oxt"
unopkg=(/usr/lib/libreoffice/program/unopkg)
if [ "$(id -u)" -eq 0 ]; then
  chmod 711 "$scratch"
  mkdir -p "$profile"
  chown nobody: "$profile"
  unopkg=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups env HOME="$profile" "${unopkg[@]}")
fi
"${unopkg[@]}" add --suppress-license "-env:UserInstallation=file://$profile" "$oxt"
listed=$("${unopkg[@]}" list "-env:UserInstallation=file://$profile")
grep -q "Identifier: org.formdesk.writer" <<<"$listed" ||
  { echo "package.sh: unopkg does not list the installed extension" >&2; exit 1; }

unshare_flags=-m
[ "$(id -u)" -eq 0 ] || unshare_flags=-rm
export scratch top profile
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

  mkdir oxt writer
  (cd oxt && unzip -q /usr/share/formdesk/formdesk-writer.oxt)
  for lib in oxt/*.so; do
    readelf -d "$lib" | grep -qF "Library runpath: [/usr/lib/formdesk:/usr/lib/libreoffice/program]" ||
      { echo "package.sh: $lib does not name the installed libraries" >&2; exit 1; }
  done
  # As in the process of Writer, where the libraries of the office are loaded already.
  LD_LIBRARY_PATH=/usr/lib/libreoffice/program ldd oxt/libformdesk_writer_commands.so > ldd.txt
  if grep -q "not found" ldd.txt; then cat ldd.txt >&2; echo "package.sh: the extension misses libraries" >&2; exit 1; fi
  for fd in $(grep -o "libfd_[a-z_]*\.so" ldd.txt | sort -u); do
    grep -qF "$fd => /usr/lib/formdesk/$fd" ldd.txt ||
      { echo "package.sh: the extension takes $fd from elsewhere" >&2; exit 1; }
  done
  /usr/bin/python3 "$top/scripts/check_installed_oxt.py" "$profile" "$scratch/writer"
'
# The check's Writer ran as this user on the profile: nobody's again.
if [ "$(id -u)" -eq 0 ]; then chown -R nobody: "$profile"; fi
"${unopkg[@]}" remove "-env:UserInstallation=file://$profile" org.formdesk.writer
listed=$("${unopkg[@]}" list "-env:UserInstallation=file://$profile")
if grep -q "Identifier: org.formdesk.writer" <<<"$listed"; then
  echo "package.sh: unopkg did not remove the extension" >&2; exit 1
fi
echo "$deb"
