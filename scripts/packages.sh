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
    libgtest-dev libbenchmark-dev
    cups printer-driver-cups-pdf poppler-utils
    # the end-to-end tests: a virtual display, a window manager, keyboard input and screenshots
    xvfb openbox xdotool x11-utils imagemagick
)

# ensure_packages PACKAGE...: apt-get installs the packages that are not installed yet. When all
# are there it touches nothing, so a second run costs only the check.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    # With the packages' recommendations, as a desktop installs them: Xvfb's fonts and the
    # platform's extras come that way.
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
