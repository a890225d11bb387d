#!/usr/bin/env bash
# The Debian package of this build: `cpack -G DEB` makes it and `dpkg -x` unpacks it into a
# folder of its own, so nothing is installed on the machine. Checks: the package's name and
# version; every dependency it declares is a package of this Debian 12 machine, installed at a
# version that satisfies it; the three programs, their man pages, desktop entries, icon and
# copyright where they belong; the desktop entries are valid and the man pages render without
# warnings; --version of all three; a one-run study from the unpacked antpath-batch with --out,
# and one without, whose record goes to ~/.local/share/antpath, as an installed program's does.
# CITATION.cff names the version too.
#
#   package.sh BUILD SOURCE VERSION
set -euo pipefail

build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in cpack dpkg-shlibdeps desktop-file-validate man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.sh)"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$work/package/antpath_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/package" >&2; fail "no $(basename "$deb")"; }
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
[ "$(dpkg-deb -f "$deb" Package)" = antpath ] || fail "the package is not called antpath"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "the antpath authors" ] || fail "the maintainer is wrong"

# ---- Dependencies ----------------------------------------------------------------------------

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo libgif7 qt6-qpa-plugins \
  fonts-dejavu-core fonts-dejavu-extra; do
  grep -qE "(^|[,|] *)$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed"
done
# Whether the relation "name", "name (op version)" or "a | b" holds on this machine.
satisfied() {
  local alternatives alternative name op wanted installed
  IFS='|' read -ra alternatives <<<"$1"
  for alternative in "${alternatives[@]}"; do
    read -r name op wanted <<<"$(sed -E 's/^ *([^ (]+) *(\(([<>=]+) *([^)]+)\))? *$/\1 \3 \4/' \
      <<<"$alternative")"
    installed=$(dpkg-query -W -f='${db:Status-Abbrev}${Version}' "$name" 2>/dev/null) || continue
    [[ $installed == ii* ]] || continue
    [ -z "$op" ] || dpkg --compare-versions "${installed#ii }" "$op" "$wanted" || continue
    return 0
  done
  return 1
}
IFS=',' read -ra relations <<<"$depends"
for relation in "${relations[@]}"; do
  satisfied "$relation" || fail "the dependency '$relation' is not met by this machine's packages"
done

# ---- Files -----------------------------------------------------------------------------------

root=$work/root
dpkg -x "$deb" "$root"
for file in bin/antpath bin/antpath-lab bin/antpath-batch \
  share/man/man1/antpath.1 share/man/man1/antpath-lab.1 share/man/man1/antpath-batch.1 \
  share/applications/antpath.desktop share/applications/antpath-lab.desktop \
  share/icons/hicolor/scalable/apps/antpath.svg share/doc/antpath/copyright; do
  [ -f "$root/usr/$file" ] || fail "the package has no /usr/$file"
done
cmp -s "$root/usr/share/doc/antpath/copyright" "$source/LICENSE" || fail "copyright is not LICENSE"
for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "$(basename "$entry") is not a valid desktop entry"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$root/usr/bin/$program" ] || fail "$(basename "$entry") starts '$program', not in the package"
done
for page in "$root"/usr/share/man/man1/*.1; do
  text=$(MANWIDTH=100 man --warnings=w -E UTF-8 -l "$page" 2>"$work/man.err")
  [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "$(basename "$page") has warnings"; }
  grep -q "antpath $version" <<<"$text" || fail "$(basename "$page") does not name version $version"
done
man -E UTF-8 -l "$root/usr/share/man/man1/antpath-batch.1" 2>/dev/null |
  grep -q -- "--animation-every N" || fail "the man page of antpath-batch lacks its --help"

# ---- The programs ----------------------------------------------------------------------------

for program in antpath antpath-lab antpath-batch; do
  line=$(env -u DISPLAY "$root/usr/bin/$program" --version)
  [[ $line =~ ^"$program $version"( \(git [0-9A-Za-z._-]+\))?$ ]] ||
    fail "$program --version printed '$line'"
  echo "$line"
done
grep -qx "version: \"$version\"" "$source/CITATION.cff" || fail "CITATION.cff does not name $version"

study=("$source/docs/dense_model.txt" --start "0,0" --goal "100,100" --cycles 2 --runs 1 --seed 1)
"$root/usr/bin/antpath-batch" "${study[@]}" --out "$work/out" --csv "$work/out.csv" \
  >"$work/study.log" 2>&1 || { cat "$work/study.log" >&2; fail "the study with --out failed"; }
[ "$(wc -l <"$work/out.csv")" -eq 2 ] || fail "the study's CSV holds no one run"
[ "$(wc -l <"$work/out/Reseni/res.txt")" -eq 2 ] || fail "the study with --out has no record"

# The program folder /usr/bin of an installed program is root's to write, but not where its
# records go.
mkdir "$work/home"
env -u XDG_DATA_HOME HOME="$work/home" "$root/usr/bin/antpath-batch" "${study[@]}" \
  >"$work/study.log" 2>&1 || { cat "$work/study.log" >&2; fail "the study without --out failed"; }
records=$work/home/.local/share/antpath/Reseni
[ "$(wc -l <"$records/res.txt")" -eq 2 ] || fail "the study without --out left no record in $records"
[ ! -e "$root/usr/bin/Reseni" ] || fail "the installed program wrote its records beside itself"
echo "PASS: the Debian package installs the three programs with their files and dependencies"
