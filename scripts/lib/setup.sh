# Set-up shared by the scripts beside this folder: packages, JUCE, the VST3 validator and the build.
# Every step checks first, so a second run costs next to nothing. Source it from bash.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Downloads live outside the checkout, so that clones and work trees share them.
deps=${BRIMVALE_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/brimvale-mixwright}

packages=(
    build-essential cmake ninja-build ccache mold pkg-config dpkg-dev debian-archive-keyring clang-format patch
    libasound2-dev libcurl4-openssl-dev libfontconfig-dev libfreetype-dev libjpeg-dev libpng-dev zlib1g-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev libxrender-dev
    libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev
    xvfb xauth x11-utils openbox xdotool fonts-dejavu-core fonts-liberation
)

say() { printf '==> %s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Runs a command and shows its output only if it fails.
quietly() {
    local output
    output=$("$@" 2>&1) || { printf '%s\n' "$output" >&2; return 1; }
}

ensure_packages() {
    local missing=() package
    for package in "${packages[@]}"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing ${missing[*]}"
    quietly as_root apt-get update
    quietly as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

debian_mirror() {
    apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' | sed -n 1p
}

# Debian 12 packages only JUCE 7, but Debian 13's source packages build on it. They are fetched into the
# current folder through an apt set-up of our own, which leaves the system's untouched.
download_source() {
    local apt=$deps/apt
    local options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o Dir::Etc::sourceparts=-
                   -o "Dir::State::lists=$apt/lists" -o "Dir::Cache=$apt/cache")

    [ -n "$(debian_mirror)" ] || quietly as_root apt-get update
    mkdir -p "$apt/lists/partial" "$apt/cache"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(debian_mirror) trixie main" \
        > "$apt/sources.list"
    quietly apt-get "${options[@]}" update
    quietly apt-get "${options[@]}" source --download-only "$@"
}

# Runs a step in an empty folder, so that an interrupted one leaves nothing that looks finished.
in_scratch_folder() (
    mkdir -p "$deps"
    scratch=$(mktemp -d "$deps/scratch.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch"
    "$@"
)

# The JUCE that the plug-in is built and tested with. Another JUCE 8 tree can be named in BRIMVALE_JUCE_DIR.
juce_source_version=8.0.6+ds-2

fetch_juce() {
    say "Fetching JUCE ${juce_source_version%%+*}"
    download_source "juce=$juce_source_version" || {
        say "Debian no longer offers the source of JUCE $juce_source_version."
        say "Unpack a JUCE 8 source tree (8.0.6 is the one tested) from JUCE's own releases and set"
        say "BRIMVALE_JUCE_DIR to its folder, or set juce_source_version in ${BASH_SOURCE[0]} to the version Debian has."
        return 1
    }
    quietly dpkg-source -x juce_*.dsc juce
    mend_juce juce
    mv -T juce "$deps/juce"
}

# Applies to a JUCE tree the project's mends to the framework, cmake/juce-*.patch, each only where it is missing,
# so that a tree fetched before a mend existed gets it too. A tree that takes a mend only in part is left untouched.
mend_juce() {
    local tree=$1 patch
    for patch in "$root"/cmake/juce-*.patch; do
        patch -d "$tree" -p1 --reverse --dry-run --force --silent < "$patch" > /dev/null 2>&1 && continue

        say "Mending JUCE in $tree with $(basename "$patch")"
        quietly patch -d "$tree" -p1 --forward --dry-run --silent < "$patch" || {
            say "$(basename "$patch") does not fit the JUCE tree in $tree: make its change there by hand."
            return 1
        }
        quietly patch -d "$tree" -p1 --forward --silent < "$patch"
    done
}

build_validator() {
    say "Building the VST3 SDK's validator"
    download_source --tar-only vst3sdk

    local component
    mkdir sdk
    tar -xf vst3sdk_*.orig.tar.* -C sdk --strip-components=1
    for component in base cmake pluginterfaces public-sdk; do
        mkdir -p "sdk/${component/-/.}"
        tar -xf vst3sdk_*.orig-"$component".tar.* -C "sdk/${component/-/.}" --strip-components=1
    done

    quietly cmake -S sdk -B out -G Ninja -DCMAKE_BUILD_TYPE=Release -DSMTG_ENABLE_VSTGUI_SUPPORT=OFF \
        -DSMTG_ENABLE_VST3_PLUGIN_EXAMPLES=OFF -DSMTG_ENABLE_VST3_HOSTING_EXAMPLES=OFF
    quietly cmake --build out --target validator
    mv out/bin/Release/validator "$deps/validator"
}

ensure_validator() {
    ensure_packages
    [ -x "$deps/validator" ] || in_scratch_folder build_validator
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift

    ensure_packages
    local juce=${BRIMVALE_JUCE_DIR:-$deps/juce}

    # A tree named in BRIMVALE_JUCE_DIR is the developer's own: the configure step checks it for the mends instead.
    if [ -z "${BRIMVALE_JUCE_DIR:-}" ]; then
        [ -f "$juce/CMakeLists.txt" ] || in_scratch_folder fetch_juce
        mend_juce "$juce"
    fi

    # Relative paths in the compiler cache let one checkout reuse another's objects.
    export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1

    if [ ! -f "$root/build/$preset/build.ninja" ]; then
        say "Configuring build/$preset"
        quietly cmake -S "$root" --preset "$preset" \
            "-DBRIMVALE_JUCE_DIR=$juce" "-DBRIMVALE_VST3_VALIDATOR=$deps/validator"
    fi

    say "Building ${*:-everything} in build/$preset"
    cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}

# Runs a command on a virtual display of its own. A hosted editor needs a window manager there.
on_virtual_display() {
    xvfb-run --auto-servernum --server-args='-screen 0 1920x1200x24' bash -c '
        openbox >/dev/null 2>&1 &
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.05
        done
        "$@"' bash "$@"
}
