#!/usr/bin/env bash
# Contact sheets of every picture and spectrograms of every sound, for looking
# the set over by eye.
#
#   assets/contact-sheet.sh [OUTDIR]
#
# OUTDIR is a folder written by qm_assetgen (pictures/, sounds/). Without it the
# generator is built in a scratch folder and run there. The sheets go to
# OUTDIR/contact/. Needs ImageMagick (montage, convert) and sox.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ $# -ge 1 ]]; then
    out="$(cd "$1" && pwd)"
else
    work="$(mktemp -d /tmp/qm-contact.XXXXXX)"
    mkdir -p "$work/src"
    cat >"$work/src/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(QmAssetSheet LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_BUILD_TYPE Release)
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
qt_standard_project_setup()
add_subdirectory("$here" assets)
EOF
    cmake -S "$work/src" -B "$work/build" -G Ninja >/dev/null
    cmake --build "$work/build" --target qm_assetgen -j2 >/dev/null
    out="$work/out"
    QT_QPA_PLATFORM=offscreen "$work/build/assets/qm_assetgen" "$out"
fi

pics="$out/pictures"
sheet="$out/contact"
mkdir -p "$sheet"
[[ -d "$pics" ]] || { echo "no pictures in $out" >&2; exit 1; }

label_font=DejaVu-Sans

# Large pictures at their own size.
montage -font "$label_font" -pointsize 11 -label '%t  %wx%h' \
    "$pics"/pcpMorning.png "$pics"/pcpOriginal.png "$pics"/pcpAfternoon.png "$pics"/pcpEngland.png \
    -tile 2x -geometry +6+6 -background '#3a3a3a' -fill white "$sheet/fields.png"

montage -font "$label_font" -pointsize 11 -label '%t  %wx%h' \
    "$pics"/imgMorning.png "$pics"/imgOriginal.png "$pics"/imgAfternoon.png "$pics"/Image1.png \
    -tile 4x -geometry +6+6 -background '#3a3a3a' -fill white "$sheet/previews.png"

montage -font "$label_font" -pointsize 11 -label '%t  %wx%h' \
    "$pics"/Picture1.png "$pics"/pcpTooManyDoves.png "$pics"/pcpTooManyShells.png \
    -tile 3x -geometry +6+6 -background '#3a3a3a' -fill white "$sheet/panels.png"

# The tree and the banners over the midday field, as the game shows them.
convert "$pics"/pcpOriginal.png \
    "$pics"/imgTree.png -geometry +378-12 -composite \
    "$pics"/pctGameOver.png -geometry +40+60 -composite \
    "$pics"/pctMysteryBonus.png -geometry +40+110 -composite \
    "$pics"/pctCheater.png -geometry +12+444 -composite \
    "$pics"/imgShotgun2.png -geometry +297+342 -composite \
    "$pics"/imgSmoke1.png -geometry +279+318 -composite \
    "$pics"/imgDoveRight1.png -geometry +120+80 -composite \
    "$pics"/imgDoveRight3.png -geometry +200+150 -composite \
    "$pics"/imgDoveLeft2.png -geometry +300+40 -composite \
    "$pics"/imgDoveHit.png -geometry +80+190 -composite \
    "$sheet/scene.png"

# Small pictures, enlarged without smoothing so every pixel shows, over a sky blue.
small=()
for n in imgDove imgDoveRight1 imgDoveRight2 imgDoveRight3 imgDoveRight4 imgDoveLeft1 imgDoveLeft2 \
         imgDoveLeft3 imgDoveLeft4 imgDoveHit imgDoveDown1 imgDoveDown2 \
         imgShell1_0 imgShell1_1 imgShell1_2 imgShell1_3 imgShell1_4 imgShell1_5 imgShell1_6 imgShell1_7 \
         imgShell1_8 imgShell1_9 pctShell imgSmoke1 imgSmoke2 imgSmoke3 imgSmoke4 \
         iconSplash iconCustomize iconScoring iconScore iconGameWarden \
         iconSplash16 iconCustomize16 iconScoring16 iconScore16 iconGameWarden16 iconGame16 iconLocation16; do
    small+=("$pics/$n.png")
done
montage -font "$label_font" -pointsize 10 -label '%t' "${small[@]}" \
    -filter point -resize 400% -tile 8x -geometry 128x128+4+4 -background '#8fb0d0' "$sheet/sprites.png"

# The same small pictures as drawn for screens of twice the pixel density, at
# the same size on the sheet, so the two sheets show the gain in detail.
small2x=()
for f in "${small[@]}"; do small2x+=("${f%.png}@2x.png"); done
montage -font "$label_font" -pointsize 10 -label '%t' "${small2x[@]}" \
    -filter point -resize 200% -tile 8x -geometry 128x128+4+4 -background '#8fb0d0' "$sheet/sprites@2x.png"

guns=()
for i in 0 1 2 3 4 5 6 7 8; do guns+=("$pics/imgShotgun$i.png"); done
montage -font "$label_font" -pointsize 10 -label '%t' "${guns[@]}" \
    -filter point -resize 300% -tile 9x -geometry +4+4 -background '#8fb0d0' "$sheet/shotguns.png"

montage -font "$label_font" -pointsize 10 -label '%t' \
    "$pics"/imgTree.png "$pics"/pctGameOver.png "$pics"/pctMysteryBonus.png "$pics"/pctCheater.png \
    -tile 4x -geometry +6+6 -background '#8fb0d0' "$sheet/overlays.png"

# Spectrograms of the sounds, one above the other.
spectra=()
for f in "$out"/sounds/*.wav; do
    name="$(basename "$f" .wav)"
    png="$sheet/spectrogram-${name// /_}.png"
    sox "$f" -n spectrogram -x 600 -y 200 -t "$name" -o "$png"
    spectra+=("$png")
done
montage "${spectra[@]}" -tile 1x -geometry +2+2 "$sheet/spectrograms.png"

echo "contact sheets in $sheet"
