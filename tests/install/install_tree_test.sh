#!/usr/bin/env bash
# Checks an installed copy of the game.
#   install_tree_test.sh CHECK BUILD_DIR ROOT VERSION APP_ID
# CHECK is one of
#   tree           installs BUILD_DIR under ROOT/usr, checks what it holds, and plays it from elsewhere
#   desktop-entry  validates the installed desktop entry
#   metainfo       validates the installed AppStream data and the tree it describes
# A validator that is missing skips its check (exit 77) and says so.
set -euo pipefail

check=$1 build=$2 root=$3 version=$4 app_id=$5
prefix=$root/usr
readonly skipped=77
readonly icon_sizes=(16 24 32 48 64 128 256 512)
readonly play_seconds=6

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
installed() { [[ -s "$prefix/$1" ]] || fail "$1 is not installed"; }

# "WxH" from a PNG's header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

# The Debian source package that holds a file, or nothing when no package does.
source_of_file() {
  local candidates=("$1" "$(readlink -f "$1")") package=""
  for path in "${candidates[@]}"; do
    candidates+=("${path#/usr}")
  done
  for path in "${candidates[@]}"; do
    package=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1) && [[ -n $package ]] && break
  done
  [[ -n $package ]] && dpkg-query -W -f='${source:Package}\n' "$package" 2>/dev/null
  return 0
}

check_files() {
  installed bin/pebblo
  [[ -x $prefix/bin/pebblo ]] || fail "bin/pebblo is not executable"
  [[ ! -e $prefix/bin/pebblo-tool ]] || fail "pebblo-tool is installed, but it makes content and no player needs it"
  # The assets exactly as the build made them: fonts, atlases, sounds, scenes and the level set.
  diff -rq -x CMakeFiles -x '*.cmake' "$build/assets" "$prefix/share/pebblo" >&2 || fail "share/pebblo differs from the built assets"
  local asset
  for asset in fonts/main.ttf fonts/thai.otf fonts/korean.ttf Data.Root.MASTER.bin scenes/title.yaml; do
    installed "share/pebblo/$asset"
  done
  compgen -G "$prefix/share/pebblo/atlases/*.png" >/dev/null || fail "no atlas is installed"
  compgen -G "$prefix/share/pebblo/sounds/*.ogg" >/dev/null || fail "no sound is installed"

  local size icon
  for size in "${icon_sizes[@]}"; do
    icon=share/icons/hicolor/${size}x${size}/apps/$app_id.png
    installed "$icon"
    [[ -s $prefix/$icon && $(png_size "$prefix/$icon") == "${size}x${size}" ]] || fail "$icon is not ${size}x${size}"
  done
  installed "share/icons/hicolor/scalable/apps/$app_id.svg"

  local entry=$prefix/share/applications/$app_id.desktop
  installed "share/applications/$app_id.desktop"
  grep -qx "Exec=pebblo" "$entry" || fail "the desktop entry does not start pebblo"
  grep -qx "Icon=$app_id" "$entry" || fail "the desktop entry does not name the installed icon"

  local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
  installed "share/metainfo/$app_id.metainfo.xml"
  local newest
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [[ $newest == "$version" ]] || fail "the newest release in the AppStream data is '$newest', the project is $version"
  ! grep -q '@[A-Z_]*@' "$metainfo" || fail "the AppStream data holds a setting that was not filled in"
}

check_notices() {
  local doc=$prefix/share/doc/pebblo name
  installed share/doc/pebblo/copyright
  # Every file that the overview names is there.
  while read -r name; do
    [[ -s $doc/$name ]] || fail "the notices name $name, which is not installed"
  done < <(grep -oE '(licenses|common-licenses)/[A-Za-z0-9.+_-]+' "$doc/copyright" | sort -u)
  ! grep -q '@[a-z_]*@' "$doc/copyright" || fail "the notices hold a value that was not filled in"
  grep -q 'GNU GENERAL PUBLIC LICENSE' "$doc/common-licenses/GPL-2" 2>/dev/null || fail "Loma's GPL text is missing"

  # Each library the program links to has the notice of its Debian source package.
  local covered=() library path source
  for name in "$doc"/licenses/*.txt; do
    name=$(basename "$name" .txt)
    covered+=("$(dpkg-query -W -f='${source:Package}' "$name" 2>/dev/null || true)")
  done
  for library in $(readelf -d "$prefix/bin/pebblo" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$prefix/bin/pebblo" | awk -v lib="$library" '$1 == lib { print $3 }')
    source=$(source_of_file "$path")
    if [[ -z $source ]]; then
      fail "no Debian package holds $library ($path), so its notice cannot be checked"
    elif [[ " ${covered[*]} " != *" $source "* ]]; then
      fail "the program links to $library from the source package $source, which has no notice"
    fi
  done
}

# Starts the installed game from a folder of its own with an empty home: it must find its assets,
# keep its progress in the XDG data home, and write nothing into the folder it was started in.
check_play() {
  local work status=0
  work=$(mktemp -d)
  mkdir -p "$work/elsewhere" "$work/home"
  (cd "$work/elsewhere" && env -u PEBBLO_ASSETS HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    XDG_CONFIG_HOME="$work/home/config" timeout --preserve-status -s TERM "$play_seconds" \
    "$prefix/bin/pebblo" --headless) >"$work/output" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "the installed game ended with status $status"
  if grep -q '^error: ' "$work/output"; then
    fail "the installed game logged errors:"
    grep '^error: ' "$work/output" | head -n 20 >&2
  fi
  grep -qF '[ Title ]' "$work/output" || fail "the installed game did not reach its title"
  [[ -z $(ls -A "$work/elsewhere") ]] || fail "the game wrote into the folder it was started from"
  compgen -G "$work/home/data/pebblo-match/*" >/dev/null || fail "no progress was kept in \$XDG_DATA_HOME/pebblo-match"
  rm -rf "$work"
}

case $check in
  tree)
    rm -rf "$root"
    "${CMAKE_COMMAND:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
    check_files
    check_notices
    check_play
    ;;
  desktop-entry)
    if ! command -v desktop-file-validate >/dev/null; then
      echo "SKIPPED: desktop-file-validate is missing (Debian package desktop-file-utils)"
      exit "$skipped"
    fi
    report=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1) || fail "desktop-file-validate refuses the entry"
    [[ -z $report ]] || fail "desktop-file-validate: $report"
    ;;
  metainfo)
    if ! command -v appstreamcli >/dev/null; then
      echo "SKIPPED: appstreamcli is missing (Debian package appstream)"
      exit "$skipped"
    fi
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >&2 || fail "appstreamcli refuses the AppStream data"
    appstreamcli validate-tree --no-net "$root" >&2 || fail "appstreamcli refuses the installed tree"
    ;;
  *)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
((failures == 0))
