#!/usr/bin/env bash
# Takes docs/images/formdesk.png: formdesk with the special-edition form
# open, under Xvfb with a CJK font (xvfb and fonts-noto-cjk, see
# scripts/packages.txt). The form is a scratch copy of the built template
# on which the sample session has run first, so the picture shows typed
# text; the user's own copy and registry are never touched. Then its print
# preview (print-preview.png, by preview_screenshot), the window's offer of
# unsaved changes after a crash (recovery-offer.png) and a read-only form
# with its notice (read-only.png), by window_screenshots; then the
# fixed-section dialogs of each edition (dialog_screenshots_*).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
out="$top/docs/images/formdesk.png"
mkdir -p "$(dirname "$out")"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state"
cp "$build/forms/Kelvane.docx" "$scratch/Kelvane.docx"
# A failed step (its log says which) still leaves a form worth showing.
"$build/bin/formdesk" script "$scratch/Kelvane.docx" "$top/docs/sample-script.json" >/dev/null || true
xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/formdesk" --screenshot "$out" "$scratch/Kelvane.docx"
echo "wrote $out"
preview="$top/docs/images/print-preview.png"
xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/preview_screenshot" "$scratch/Kelvane.docx" "$preview"
echo "wrote $preview"
for shot in recovery read-only; do
  name=$([ "$shot" = recovery ] && echo recovery-offer || echo read-only)
  xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/window_screenshots" "$shot" "$top/docs/images/$name.png"
  echo "wrote $top/docs/images/$name.png"
done
for shot in "special sbxm sbxm" "general sbxm sbxm-general" "general xwqk xwqk" "special jbxx jbxx" \
    "general jbxx jbxx-general"; do
  read -r edition dialog name <<<"$shot"
  xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/dialog_screenshots_$edition" "$dialog" "$top/docs/images/$name.png"
  echo "wrote $top/docs/images/$name.png"
done
