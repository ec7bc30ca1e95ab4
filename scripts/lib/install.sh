# install.sh - installs the Debian packages the build needs, saying what and why. Sourced by scripts/*.

# Tools and libraries the build uses, and why.
SOMATRIX_PACKAGES=(
    cmake ninja-build g++            # the native build
    clang libclang-rt-14-dev         # the sanitizer build and the fuzzers
    libgtest-dev libgmock-dev        # unit tests
    libbenchmark-dev                 # benchmarks
    g++-mingw-w64-i686 g++-mingw-w64-x86-64      # cross-building the 32- and 64-bit XLLs
    binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
    wine wine64 wine32:i386          # loading the XLLs the way the host does
)

somatrix_missing_packages() {
    local pkg
    for pkg in "${SOMATRIX_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$pkg"
    done
}

somatrix_install() {
    local missing
    missing=$(somatrix_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing the missing build tools:" $missing
    if ! command -v apt-get >/dev/null; then
        echo "error: apt-get not found; install these packages by hand:" $missing >&2
        exit 1
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then sudo=sudo; else
            echo "error: installing packages needs root; run as root or install:" $missing >&2
            exit 1
        fi
    fi
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "Adding the i386 architecture: the 32-bit XLL runs under 32-bit Wine."
        $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}
