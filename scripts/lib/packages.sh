# Debian packages that building, testing and playing Tarvolix need, and a
# function that installs whichever of them are missing. Sourced by the scripts.

TARVOLIX_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libx11-dev libxkbcommon-x11-dev libsdl2-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils openbox
  desktop-file-utils appstream man-db libglib2.0-bin clang-format
  libasound2-dev libpulse-dev pulseaudio pulseaudio-utils
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
)

package_installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == "installed" ]]
}

# Installs the missing packages (the list above and any named as arguments)
# with apt-get, through sudo unless run as root. The package lists are
# refreshed once, and only when something is missing.
ensure_packages() {
  local missing=()
  local package
  for package in "${TARVOLIX_PACKAGES[@]}" "$@"; do
    package_installed "$package" || missing+=("$package")
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  local as_root=()
  if ((EUID != 0)); then
    as_root=(sudo)
  fi
  echo "Installing missing packages: ${missing[*]}"
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
