#!/usr/bin/env bash
# Everything the browser build needs, installed or built once per machine:
#   - emscripten, chromium and python3 from Debian (apt-get, sudo when not root);
#   - SDL2, Bullet and Recast/Detour from Debian's source packages, fetched through a private
#     deb-src list (the system's apt configuration is left alone) and built as static wasm
#     libraries into a cache outside the build tree, under a key of their versions and of the
#     flags they are built with, so every clone on the machine shares them;
#   - a folder of symlinks to the header-only libraries (json, glm, stb, fmt, spdlog), since
#     /usr/include itself must never reach the wasm compiler.
# Sourced by ./play and scripts/web-test.sh; run on its own it prints the prefix
# ("web-deps.sh bench": the prefix of Google Benchmark for wasm, for bench/ only).
#   LANTERNFALL_WEB_DEPS_REFRESH=1  fetch the source index again (new Debian versions)
set -euo pipefail

LANTERNFALL_WEB_PACKAGES=(emscripten chromium python3 python3-fonttools dpkg-dev nlohmann-json3-dev libglm-dev
  libstb-dev libspdlog-dev libfmt-dev brotli)
LANTERNFALL_WEB_SOURCES=(libsdl2 bullet recastnavigation)
# Changing how the libraries are built changes the key, so old builds are never reused.
LANTERNFALL_WEB_LIB_FLAGS="-O2 -DNDEBUG -fno-exceptions"
LANTERNFALL_WEB_RECIPE=3

lanternfall_web_cache_root() {
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/lanternfall/web-deps"
}

lanternfall_web_install_packages() {
  local missing=() p
  for p in "${LANTERNFALL_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# A deb-src twin of every deb entry the system has, in our own folder.
lanternfall_web_write_sources() {
  local dir=$1 f
  mkdir -p "$dir/parts"
  rm -f "$dir/parts/"*
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$dir/parts/$(basename "$f")"
  done
  : >"$dir/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$dir/sources.list"
  done
}

# lanternfall_web_apt DIR TOOL ARGS...: apt-get or apt-cache on the private list and index.
lanternfall_web_apt() {
  local dir=$1 tool=$2
  shift 2
  "$tool" -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/parts" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Debug::NoLocking=1 "$@"
}

# Prints "name version" for each source package, from the private index (fetched when missing).
lanternfall_web_source_versions() {
  local apt=$1
  if [ ! -d "$apt/lists" ] || [ -n "${LANTERNFALL_WEB_DEPS_REFRESH:-}" ] ||
    ! ls "$apt/lists/"*Sources* >/dev/null 2>&1; then
    lanternfall_web_write_sources "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    lanternfall_web_apt "$apt" apt-get update >&2
  fi
  local s
  for s in "${LANTERNFALL_WEB_SOURCES[@]}"; do
    local v
    v=$(lanternfall_web_apt "$apt" apt-cache showsrc "$s" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "$v" ] || {
      echo "web-deps: no source package $s in the index" >&2
      return 1
    }
    echo "$s $v"
  done
}

lanternfall_web_fetch_source() {
  local apt=$1 name=$2 version=$3 into=$4
  [ -d "$into" ] && return 0
  local tmp="$into.tmp"
  rm -rf "$tmp"
  mkdir -p "$tmp"
  (cd "$tmp" && lanternfall_web_apt "$apt" apt-get source --download-only "$name=$version" >&2)
  local dsc
  dsc=$(ls "$tmp"/*.dsc | head -1)
  (cd "$tmp" && dpkg-source --no-check -x "$dsc" src >&2)
  mv "$tmp/src" "$into"
  rm -rf "$tmp"
}

lanternfall_web_cmake_lib() {
  local src=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$LANTERNFALL_WEB_LIB_FLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$LANTERNFALL_WEB_LIB_FLAGS" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$build" -j "${LANTERNFALL_WEB_JOBS:-4}" >&2
  cmake --install "$build" >&2
}

# Builds (or finds) the libraries; prints the prefix they are installed in.
lanternfall_web_deps() {
  lanternfall_web_install_packages
  export NODE_PATH=/usr/share/nodejs
  local root apt
  root=$(lanternfall_web_cache_root)
  apt="$root/apt"
  mkdir -p "$root"
  local versions emver key
  versions=$(lanternfall_web_source_versions "$apt")
  emver=$(emcc --version 2>/dev/null | head -1)
  key=$(printf '%s\n%s\n%s\n%s\n' "$versions" "$emver" "$LANTERNFALL_WEB_LIB_FLAGS" "$LANTERNFALL_WEB_RECIPE" |
    sha256sum | cut -c1-16)
  local prefix="$root/$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 0
  fi
  echo "web-deps: building SDL2, Bullet and Recast for wasm into $prefix (once per machine)" >&2
  local work="$root/work-$key"
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work"
  local name version
  while read -r name version; do
    lanternfall_web_fetch_source "$apt" "$name" "$version" "$work/$name"
  done <<<"$versions"

  lanternfall_web_cmake_lib "$work/libsdl2" "$work/build-sdl2" "$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  lanternfall_web_cmake_lib "$work/bullet" "$work/build-bullet" "$prefix" \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  lanternfall_web_cmake_lib "$work/recastnavigation" "$work/build-recast" "$prefix" \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

  # Header-only libraries, each through its own include folder.
  mkdir -p "$prefix/headers"
  local h
  for h in nlohmann glm stb fmt spdlog; do
    ln -sfn "/usr/include/$h" "$prefix/headers/$h"
  done
  echo "$versions" >"$prefix/versions.txt"
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}

# Google Benchmark for the wasm build of bench/ (figures only; nothing in ./test needs it):
# its own cache entry, so the game's libraries are not rebuilt for it. Prints its prefix.
lanternfall_web_bench_deps() {
  lanternfall_web_install_packages
  export NODE_PATH=/usr/share/nodejs
  local root apt version key
  root=$(lanternfall_web_cache_root)
  apt="$root/apt"
  lanternfall_web_source_versions "$apt" >/dev/null
  version=$(lanternfall_web_apt "$apt" apt-cache showsrc benchmark 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$version" ] || {
    echo "web-deps: no source package benchmark in the index" >&2
    return 1
  }
  key=$(printf '%s\n%s\n%s\n%s\n' "benchmark $version" "$(emcc --version 2>/dev/null | head -1)" \
    "$LANTERNFALL_WEB_LIB_FLAGS" "$LANTERNFALL_WEB_RECIPE" | sha256sum | cut -c1-16)
  local prefix="$root/bench-$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 0
  fi
  local work="$root/work-bench-$key"
  rm -rf "$prefix" "$work"
  mkdir -p "$work"
  lanternfall_web_fetch_source "$apt" benchmark "$version" "$work/benchmark"
  # Debian's source takes its version from git, which a source package has not: say it.
  lanternfall_web_cmake_lib "$work/benchmark" "$work/build" "$prefix" -DGIT_VERSION=0.0.0 \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case "${1:-}" in
    bench) lanternfall_web_bench_deps ;;
    *) lanternfall_web_deps ;;
  esac
fi
