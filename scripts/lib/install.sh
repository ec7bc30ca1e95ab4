# install.sh - installs the Debian packages the build needs, saying what and why. Sourced by scripts/*.

# Each package the build uses, and why.
SOMATRIX_PACKAGES=(
    "cmake:the build"  "ninja-build:the build"  "g++:the native build"
    "python3:the test that regenerates the reference tables from their data"
    "python3-mpmath:the tests that recompute the reference values of the modified Z-scores, the extended BMI, Student's t and the 2017 blood-pressure fit"
    "clang:the sanitizer build and the fuzzers"  "libclang-rt-14-dev:the sanitizer and fuzzer runtimes"
    "libgtest-dev:the unit tests"  "libgmock-dev:the unit tests"  "libbenchmark-dev:the benchmarks"
    "g++-mingw-w64-i686:cross-building the 32-bit XLL"  "binutils-mingw-w64-i686:cross-building the 32-bit XLL"
    "g++-mingw-w64-x86-64:cross-building the 64-bit XLL"  "binutils-mingw-w64-x86-64:cross-building the 64-bit XLL"
    "wine:loading the XLLs the way the host does"  "wine64:loading the 64-bit XLL"
    "wine32:i386:loading the 32-bit XLL"
    "r-base-core:making the prevalence tests' reference values with R's survey package"
    "r-cran-survey:the design-based estimates the prevalence tests are compared with"
    "pkg-config:building a C program against the installed libsomatrix, as its users do"
    "python3-dev:building the Python extension"  "python3-pybind11:building the Python extension"
    "python3-setuptools:pip install ./python without a package index"
    "python3-venv:the Python test's fresh environment"
    "python3-numpy:the Python package's arrays"  "python3-pandas:the Python package's score of a DataFrame"
    "python3-pytest:the Python package's tests"
    "python3-dask:the test that scores a Dask DataFrame partition by partition"
    "python3-distributed:the Dask test's local cluster of worker processes"
    "r-base-dev:building and checking the R package"
    "libcairo2-dev:somatrix chart draws its PDF, SVG and PNG pages through cairo"
    "fonts-dejavu-core:the font of the charts, embedded in their PDFs and the same in every golden PNG"
    "poppler-utils:the chart tests read the PDF's pages and text with pdftoppm and pdftotext"
    "chromium:the chart tests open the SVG, and the prevalence tests the report, in a real browser"
)

# Prints "package:purpose" for every package that is not installed.
somatrix_missing_packages() {
    local entry pkg
    for entry in "${SOMATRIX_PACKAGES[@]}"; do
        pkg=${entry%:*}
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$entry"
    done
}

somatrix_install() {
    local entries missing
    entries=$(somatrix_missing_packages)
    [ -z "$entries" ] && return 0
    echo "Installing the missing build tools:"
    printf '%s\n' "$entries" | sed 's/^\(.*\):\([^:]*\)$/  \1 (for \2)/'
    missing=$(printf '%s\n' "$entries" | sed 's/:[^:]*$//')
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
