#!/usr/bin/env bash
# Compares two folders file by file, byte for byte. Prints the names of the
# files that differ or are in one folder only, and fails if there are any or
# if the folders hold no files at all.
# Usage: scripts/compare-folders.sh LINUX_FOLDER WINDOWS_FOLDER
set -euo pipefail
first="$1"
second="$2"

list() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
mapfile -t first_files < <(list "$first")
mapfile -t second_files < <(list "$second")
if [ ${#first_files[@]} -eq 0 ] && [ ${#second_files[@]} -eq 0 ]; then
    echo "no files to compare in $first and $second"
    exit 1
fi

differ=()
only_first=()
only_second=()
while IFS= read -r name; do
    if [ ! -f "$second/$name" ]; then
        only_first+=("$name")
    elif [ ! -f "$first/$name" ]; then
        only_second+=("$name")
    elif ! cmp -s "$first/$name" "$second/$name"; then
        differ+=("$name")
    fi
done < <(printf '%s\n' "${first_files[@]}" "${second_files[@]}" | LC_ALL=C sort -u)

if [ ${#differ[@]} -eq 0 ] && [ ${#only_first[@]} -eq 0 ] && [ ${#only_second[@]} -eq 0 ]; then
    echo "${#first_files[@]} files identical"
    exit 0
fi
for name in "${differ[@]}"; do echo "differs: $name"; done
for name in "${only_first[@]}"; do echo "only in $first: $name"; done
for name in "${only_second[@]}"; do echo "only in $second: $name"; done
echo "$(( ${#differ[@]} + ${#only_first[@]} + ${#only_second[@]} )) of the files are not the same"
exit 1
