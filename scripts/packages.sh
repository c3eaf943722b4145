# Debian packages the project needs, and a function that installs only what is missing.
# Sourced by the scripts beside it.

# To build and run the program.
BUILD_PACKAGES=(
    g++ cmake ninja-build
    qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-pdf-dev
    fonts-dejavu-core
    cups-client
)

# To build and run the tests and benchmarks as well.
TEST_PACKAGES=(
    "${BUILD_PACKAGES[@]}"
    libgtest-dev
    # the benchmarks: Google Benchmark, and X11 to click and watch the window
    libbenchmark-dev libx11-dev
    cups printer-driver-cups-pdf poppler-utils
    # the end-to-end tests: a virtual display, a window manager, keyboard input and screenshots
    xvfb openbox xdotool x11-utils imagemagick
)

# ensure_packages PACKAGE...: apt-get installs the packages that are not installed yet, as root
# or through sudo. When all are there it touches nothing, so a second run costs only the check.
# Without root and without sudo it names the missing packages and stops the calling script.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages; install them as root and run this again:" \
                "apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]} (undo: apt-get remove --autoremove ${missing[*]})"
    "${as_root[@]}" apt-get update -qq
    # With the packages' recommendations, as a desktop installs them: Xvfb's fonts and the
    # platform's extras come that way. sudo clears the environment, so the setting goes through
    # env on apt-get's own command line.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}
