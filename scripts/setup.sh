#!/usr/bin/env bash
# Installs the Debian packages Quillmarsh needs that are not installed yet.
#   scripts/setup.sh          what building and playing need
#   scripts/setup.sh --test   that, plus what the test suite needs
#   scripts/setup.sh --bench  that, plus what scripts/bench.sh needs
#   scripts/setup.sh --package  that, plus what scripts/package.sh needs
set -euo pipefail

packages=(
  cmake ninja-build make g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  qt6-wayland libwayland-dev
  libsdl2-dev libpulse-dev libfontconfig-dev
  fonts-liberation fonts-comic-neue fonts-bebas-neue
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev xvfb xdotool x11-utils imagemagick sox shellcheck clang-format)
  # The fuzz targets are built with clang and its libFuzzer runtime.
  packages+=(clang libclang-rt-14-dev)
  packages+=(desktop-file-utils appstream)
  packages+=(lintian man-db)
  # The sound test plays through a private PulseAudio server and records it.
  packages+=(pulseaudio pulseaudio-utils python3)
  # The same check by hand through PipeWire's PulseAudio server (sound.sh).
  packages+=(pipewire pipewire-bin pipewire-pulse wireplumber)
  # The Wayland road: a headless compositor, and the accessibility bus that
  # stands in for the mouse and keyboard there.
  packages+=(weston dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
  # A compositor that draws window frames itself.
  packages+=(sway)
  # GNOME's compositor, which draws none, and the XWayland it offers.
  packages+=(mutter xwayland)
  # The game's rules are tested under a Turkish and a German locale too, which
  # localedef makes (below).
  packages+=(locales)
fi
if [[ "${1:-}" == "--test" || "${1:-}" == "--package" ]]; then
  # The Debian package: dpkg-shlibdeps works out its dependencies.
  packages+=(dpkg-dev file)
fi
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev xvfb xdotool x11-utils weston qt6-wayland pulseaudio pulseaudio-utils python3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Installing needs root: as root, or through sudo. Without either, say what
# is missing and how to get it, rather than fail on a sudo that is not there.
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null && sudo="sudo"
fi
needs_root() {  # what is missing, the command that makes it
  [[ $(id -u) -eq 0 || -n "$sudo" ]] && return 0
  echo "setup.sh: $1" >&2
  echo "setup.sh: that needs root, and sudo is not installed. Run this script again as" >&2
  echo "setup.sh: root, or run as root yourself:" >&2
  echo "    su -c '$2'" >&2
  echo "setup.sh: (or install sudo as root, \"apt-get install sudo\", and add yourself to group sudo)." >&2
  exit 1
}
if ((${#missing[@]})); then
  needs_root "these Debian packages are missing: ${missing[*]}" \
    "apt-get update && apt-get install --no-install-recommends ${missing[*]}"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ "${1:-}" == "--test" ]]; then
  # The locales the tests switch to, where the system lacks them ("locale -a"
  # lists tr_TR.UTF-8 as tr_TR.utf8). They are also listed in /etc/locale.gen,
  # so that the locales package's own locale-gen, run on its upgrades, keeps
  # them.
  for name in tr_TR de_DE; do
    if ! locale -a 2>/dev/null | grep -qix "$name\.utf-\?8"; then
      needs_root "the locale $name.UTF-8 is missing" "localedef -i $name -f UTF-8 $name.UTF-8"
      echo "Making the locale $name.UTF-8"
      $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
    if [[ -f /etc/locale.gen ]] && ! grep -qx "$name\.UTF-8 UTF-8" /etc/locale.gen; then
      $sudo sed -i "s/^# *\($name\.UTF-8 UTF-8\)\$/\1/" /etc/locale.gen
      grep -qx "$name\.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
  done
fi
