#!/usr/bin/env bash
# Installs the Debian packages Tarnel needs: with no argument, every package that building, running
# and testing it needs; with --package, only those that building and running its Debian package
# need (scripts/package.sh). Idempotent: when everything is installed it only checks and returns.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

case "${1:-}" in
  "") only_package=false ;;
  --package) only_package=true ;;
  *) echo "Usage: scripts/setup.sh [--package]" >&2; exit 2 ;;
esac

# What building the optimized program and its Debian package needs, and running it.
package_needs=(
  # toolchain; dpkg-shlibdeps (dpkg-dev) finds the Debian package's library dependencies
  cmake ninja-build g++ ccache pkg-config lld dpkg-dev
  # the Debian package's generator reads each file's type with `file`; the function names each
  # packaged binary carries for a core's backtrace are compressed by xz
  file xz-utils
  # core libraries
  nlohmann-json3-dev libintelrdfpmath-dev libicu-dev libcurl4-openssl-dev libssl-dev libsecret-1-dev
  # flat hash maps for the catalog search's sets and postings (header-only; Debian's libboost-dev is older)
  libboost1.81-dev
  # large catalog and directory texts read straight into records
  libsimdjson-dev
  # the application: Qt 6 with Qt Quick, X11 for the global hot keys
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-qpa-plugins qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtqml-workerscript libgl-dev libx11-dev libxcb1-dev libgl1-mesa-dri
  # the QtQml module's type descriptions (Timer, Connections, the Qt namespace, value types) and
  # the models it imports: qmllint checks the views against them
  qml6-module-qtqml qml6-module-qtqml-models
  # the themed toolkit: control templates for its own controls, WebP wallpaper pictures
  qml6-module-qtquick-templates qt6-image-formats-plugins
  # row and column layouts for the settings window's sections
  qml6-module-qtquick-layouts
  # the sales-order carousel's edge fade and the fix form's month of days
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-controls
  # coroutines over Qt's event loop for the models' asynchronous work
  qcoro-qt6-dev
  # quote pictures' pages written unfiltered, by the library Qt's own PNG plugin loads
  libpng-dev
  # the pages of a PDF of a cabinet list drawn for the AI
  qt6-pdf-dev
  # joining the package PDF's summary pages and each quote's own PDF in memory
  libqpdf-dev
  # xdg-open, as a desktop without an environment of its own opens the scheme's links
  xdg-utils
  # a failed start's desktop notice, sent through the session bus's library once it is needed
  libdbus-1-dev
  # HEIC photos for lead capture, which Qt's image plugins do not read
  libheif-dev
  # the HEVC decoder under libheif, which the HEIF module drives itself for 10-bit photos
  libde265-dev
  # the ChatGPT window's QR code of the starter link
  libqrencode-dev
  # dictation: the microphone through Qt Multimedia and speech recognized on this computer by
  # PocketSphinx with its US English model
  qt6-multimedia-dev libpocketsphinx-dev pocketsphinx-en-us
)

# What the tests, the benchmarks, the fuzz targets and the package's checks need besides.
test_needs=(
  # the package read as Debian's maintainers read theirs: lintian, and hardening-check on each
  # installed binary (only devscripts carries it; without its recommends, as everything here)
  lintian devscripts
  # the package's checks, the QML lint's wrapper and the coroutine check are Python; the process
  # list a stuck test run prints comes from ps
  python3 procps
  # clang with libFuzzer and the sanitizer runtimes, and the symbolizer for their reports
  clang libclang-rt-dev llvm
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # the picture tests' own PNG and HEIF boxes are deflated with zlib
  zlib1g-dev
  # synthetic key presses for the hot-key benchmark
  libxtst-dev
  # a private session bus and Secret Service for the keychain tests
  dbus dbus-bin gnome-keyring
  # reading the lead-capture token back from the throwaway keyring as another program sees it
  libsecret-tools
  # encrypted PDF fixtures; the metrics of the standard Helvetica faces that the package PDF
  # summary's own width tables are checked against
  qpdf fonts-urw-base35
  # an HTML parser that reads the body of a customer e-mail back as a mail program would
  libxml2-utils
  # checking the demo PDF the documents write: its text and page as a reader sees them
  poppler-utils
  # app tests that need a real X server: Xvfb, a window manager, window hints and synthetic keys;
  # the desktop entry's validator; a system tray for the stock desktop's session; reading the
  # clipboard back as another program sees it
  xvfb xauth openbox x11-utils xdotool desktop-file-utils trayer xclip
  # checking the chunks of the quote picture PNGs the tests write
  pngcheck
  # reading the orientation of the lead-capture JPEGs back as another program sees it
  libimage-exiftool-perl
  # HEIC test pictures made by heif-enc
  libheif-examples
  # reading the ChatGPT window's QR code back in its test
  zbar-tools
  # spoken dictation fixtures made by espeak-ng, resampled by sox
  espeak-ng sox
  # reading the JSON bodies and kept files the tests write back as another program sees them
  jq
  # the browser stand-in of the sign-in test follows the page with curl (libcurl's -dev package
  # does not bring the program) and opens the link with gio
  curl libglib2.0-bin
  # the face the views' sizes are checked in: Qt with fonts-urw-base35 alone falls back to Nimbus Sans
  fonts-dejavu-core
)

packages=("${package_needs[@]}")
if [[ $only_package == false ]]; then
  packages+=("${test_needs[@]}")
  # The reference MCP client that a quoting-server test drives runs on Node. A machine whose Node
  # already brings npm keeps it (Debian's npm package conflicts with such builds).
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "$here/apt-get.sh" update -q
  "$here/apt-get.sh" install -y -q --no-install-recommends "${missing[@]}"
fi
