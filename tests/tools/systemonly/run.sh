#!/bin/sh
# Runs a command in a mount namespace of its own (run it under "unshare -m") in which the machine's
# library folder holds only the system libraries a medium may expect (those whose names match the
# regular expressions of the list) with the libraries they load themselves, and its sub-folders
# except Qt's. The build machine's Qt, its plugins and everything else that lies there are gone
# for the command.
#   run.sh <system library list> <control program> <command> [arguments...]
# The control program, linked against the machine's Qt without a run path of its own, must fail to
# load first: that shows the libraries are hidden. Exit 97 when it loads all the same.
set -eu
list=$1
control=$2
shift 2

lib=/usr/lib/x86_64-linux-gnu
visible=$(mktemp -d)
patterns=$(mktemp)
grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$list" >"$patterns"

# The folder is filled while the machine's libraries are still there for cp and grep, then laid
# over the machine's folder.
mount --make-rprivate /
mount -t tmpfs tmpfs "$visible"
for name in $(ls "$lib" | grep -E -f "$patterns"); do
    [ -d "$lib/$name" ] && continue
    cp -L "$lib/$name" "$visible/$name"
    # What a system library loads comes with it on any machine that has it.
    for needed in $(ldd "$lib/$name" 2>/dev/null | sed -n 's|.* => \(/usr\)*/lib/x86_64-linux-gnu/\([^/ ]*\) .*|\2|p'); do
        [ -e "$visible/$needed" ] || cp -L "$lib/$needed" "$visible/$needed"
    done
done
for folder in "$lib"/*/; do
    name=$(basename "$folder")
    [ "$name" = qt6 ] && continue
    mkdir "$visible/$name"
    mount --bind "$folder" "$visible/$name"
done
mount --rbind "$visible" "$lib"

if "$control" 2>&1 | grep -q "error while loading shared libraries"; then
    :
else
    echo "the machine's Qt libraries are still visible" >&2
    exit 97
fi
"$@"
