#!/usr/bin/env bash
# Takes docs/images/formdesk.png: formdesk with the special-edition form
# open (and dark-theme.png: the same under a dark desktop theme), under Xvfb with a CJK font (xvfb and fonts-noto-cjk, see
# scripts/packages.txt). The form is a scratch copy of the built template
# on which the special edition's journey (all but its final copy) has run
# first, so the picture shows a filled form; the user's own copy and
# registry are never touched.
# Then its print preview (print-preview.png, by preview_screenshot), the
# window's offer of unsaved changes after a crash (recovery-offer.png), a
# read-only form with its notice (read-only.png), a half-filled form beside
# its 完成情况 panel (overview.png) and the final copy of the
# filled form as the window shows it after "生成打印稿" (final-copy.png) and
# the first page of each edition's final copy PDF (final-copy-<edition>.png),
# by window_screenshots; then the fixed-section dialogs of each edition and
# SQZ and JL (dialog_screenshots_*) and the entry dialogs with a filled row
# (jjzz.png, zyxl.png, cgjl-awards.png, cgjl-honours.png) and the final copy
# dialog (wjbf.png), by the dialogs' screenshot programs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
out="$top/docs/images/formdesk.png"
mkdir -p "$(dirname "$out")"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state" \
  XDG_CACHE_HOME="$scratch/cache"
cp "$build/forms/Kelvane.docx" "$scratch/Kelvane.docx"
# The journey up to its last step: the form filled in and checked; the
# final copy is made from the window below. A failed step (its log says
# which) still leaves a form worth showing.
python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); s["steps"] = s["steps"][:-1]; json.dump(s, open(sys.argv[2], "w"))' \
  "$top/docs/journey-special.json" "$scratch/filled.json"
"$build/bin/formdesk" script "$scratch/Kelvane.docx" "$scratch/filled.json" >/dev/null || true
xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/formdesk" --screenshot "$out" "$scratch/Kelvane.docx"
echo "wrote $out"
# The same form under a dark desktop theme (GTK's Adwaita dark through Qt's
# GTK platform theme): the page stays paper, black on white.
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark xvfb-run -a -s "-screen 0 1280x1200x24" \
  "$build/bin/formdesk" --screenshot "$top/docs/images/dark-theme.png" "$scratch/Kelvane.docx"
echo "wrote $top/docs/images/dark-theme.png"
preview="$top/docs/images/print-preview.png"
xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/preview_screenshot" "$scratch/Kelvane.docx" "$preview"
echo "wrote $preview"
for shot in recovery read-only overview; do
  name=$([ "$shot" = recovery ] && echo recovery-offer || echo "$shot")
  xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/window_screenshots" "$shot" "$top/docs/images/$name.png"
  echo "wrote $top/docs/images/$name.png"
done
# The journey's last step from the window: the final copy of the filled
# form, shown read-only.
xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/window_screenshots" final-copy "$scratch/Kelvane.docx" \
  "$top/docs/images/final-copy.png"
echo "wrote $top/docs/images/final-copy.png"
# The first page of each edition's final copy as its PDF prints it: the
# whole journey on a scratch copy of the template, then pdftoppm.
for edition in "Kelvane special" "Tavrin general"; do
  read -r form name <<<"$edition"
  mkdir -p "$scratch/$name"
  cp "$build/forms/$form.docx" "$scratch/$name/$form.docx"
  "$build/bin/formdesk" script "$scratch/$name/$form.docx" "$top/docs/journey-$name.json" >/dev/null
  pdf=$(find "$scratch/$name" -name "$form(*).pdf" | head -n 1)
  pdftoppm -r 80 -f 1 -l 1 -png -singlefile "$pdf" "$top/docs/images/final-copy-$name"
  echo "wrote $top/docs/images/final-copy-$name.png"
done
# Each: the picture's name, the program, its arguments before the output.
for shot in "sqz dialog_screenshots_special sqz" "jl dialog_screenshots_special jl" \
            "jl-general dialog_screenshots_general jl" "sbxm dialog_screenshots_special sbxm" \
            "sbxm-general dialog_screenshots_general sbxm" \
            "xwqk dialog_screenshots_general xwqk" "jbxx dialog_screenshots_special jbxx" \
            "jbxx-general dialog_screenshots_general jbxx" "jjzz jjzz_screenshot" "zyxl zyxl_screenshot" \
            "cgjl-awards cgjl_screenshot 1" "cgjl-honours cgjl_screenshot 2" "wjbf wjbf_screenshot"; do
  read -r name program args <<<"$shot"
  # shellcheck disable=SC2086 # the arguments: none or one word
  xvfb-run -a -s "-screen 0 1280x1200x24" "$build/bin/$program" $args "$top/docs/images/$name.png"
  echo "wrote $top/docs/images/$name.png"
done
# 申报项目信息 at QT_SCALE_FACTOR=2 on a 1366x768 screen: as large as the
# screen's free area, its rows scroll.
QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 1366x768x24" "$build/bin/dialog_screenshots_special" sbxm \
  "$top/docs/images/sbxm-scale2.png"
echo "wrote $top/docs/images/sbxm-scale2.png"
