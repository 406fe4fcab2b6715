#!/usr/bin/env bash
# Another build's quillan-codes (the .exe under Wine, the browser build under node) against the
# Linux quillan-codes on the same inputs: every BMP character, random code page 932 bytes and a
# message table of both, through every mode (rows, decode, table, PMC form, message tables).
# Standard output, standard error and the exit status must match byte for byte.
#   compare_codes.sh LINUX-QUILLAN-CODES OTHER-QUILLAN-CODES RUNNER OTHER-NAME
# RUNNER starts OTHER-QUILLAN-CODES with the arguments that follow it (cmake/wine-run, node).
set -euo pipefail
linux=$1 other=$2 runner=$3 other_name=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every BMP character but the surrogates and the line ends, one per line, as UTF-8 (perl-base
# is part of every Debian system).
perl -CO -e 'no warnings; for (1 .. 0xFFFF) { next if $_ == 0x0A || $_ == 0x0D || ($_ >= 0xD800 && $_ <= 0xDFFF);
             print chr($_), "\n" }' > "$work/bmp.txt"

# Random bytes, the same every run, in lines of 0 to 40 bytes.
perl -e 'srand(932); for (1 .. 3000) { my $n = int(rand(41));
         print map({ my $b = int(rand(256)); chr($b == 10 ? 32 : $b) } 1 .. $n), "\n" }' \
    > "$work/random.bin"

# Rows to decode: the code rows of the BMP characters and of the random bytes.
"$linux" -r sjis < "$work/bmp.txt" > "$work/sjis-rows.txt" 2> /dev/null || true
"$linux" -r fanuc -e cp932 < "$work/random.bin" > "$work/fanuc-rows.txt" 2> /dev/null || true
"$linux" -r pmc -e cp932 < "$work/random.bin" > "$work/pmc-rows.txt" 2> /dev/null || true

# A message table in the tool's layout (code page 932, CRLF): every code page 932 character,
# then the random lines, one message each; and that table converted, to read back.
"$linux" -d -e cp932 < "$work/sjis-rows.txt" > "$work/cp932.txt"
{
    printf '%%@4\r\n; every character\r\n'
    cat "$work/cp932.txt" "$work/random.bin" | perl -ne 'chomp; print "%MA$.,$.,1,$_\r\n"'
    printf '%%'
} > "$work/messages.txt"
"$linux" --messages -e cp932 < "$work/messages.txt" > "$work/messages-converted.txt" 2> /dev/null || true

failed=0
compare() { # NAME INPUT ARGUMENTS...
    local name=$1 input=$2
    shift 2
    local lstatus=0 ostatus=0
    "$linux" "$@" < "$input" > "$work/l.out" 2> "$work/l.err" || lstatus=$?
    "$runner" "$other" "$@" < "$input" > "$work/o.out" 2> "$work/o.err" || ostatus=$?
    # Under load Wine has once started the program without its standard handles: it wrote
    # nothing, not even an error, and ended with 1. Our program always says why it fails, so a
    # failure that says nothing is the runner's: noted, and run once more.
    if [ "$ostatus" != "$lstatus" ] && [ ! -s "$work/o.out" ] && [ ! -s "$work/o.err" ]; then
        echo "note: $name: $other_name wrote nothing and ended with $ostatus; running it again"
        ostatus=0
        "$runner" "$other" "$@" < "$input" > "$work/o.out" 2> "$work/o.err" || ostatus=$?
    fi
    if [ "$lstatus" != "$ostatus" ] || ! cmp -s "$work/l.out" "$work/o.out" ||
        ! cmp -s "$work/l.err" "$work/o.err"; then
        echo "DIFFERS: $name (exit $lstatus on Linux, $ostatus on $other_name)"
        cmp "$work/l.out" "$work/o.out" || true
        diff <(head -c 2000 "$work/l.err") <(head -c 2000 "$work/o.err") | head -5 || true
        failed=1
    else
        echo "same: $name ($(wc -l < "$work/l.out") lines, exit $lstatus)"
    fi
}

compare "BMP, all rows" "$work/bmp.txt"
for row in sjis jis fanuc; do compare "BMP, -r $row" "$work/bmp.txt" -r "$row"; done
compare "BMP, --replace" "$work/bmp.txt" --replace
compare "BMP, --check" "$work/bmp.txt" --check
compare "BMP, --table --tsv" "$work/bmp.txt" --table --tsv
compare "BMP, --table" "$work/bmp.txt" --table
compare "random, -e cp932" "$work/random.bin" -e cp932
for row in sjis jis fanuc; do compare "random, -e cp932 -r $row" "$work/random.bin" -e cp932 -r "$row"; done
compare "random, UTF-8" "$work/random.bin"
compare "random, --check -e cp932" "$work/random.bin" --check -e cp932
compare "decode SJIS rows" "$work/sjis-rows.txt" -d
compare "decode SJIS rows to code page 932" "$work/sjis-rows.txt" -d -e cp932
compare "decode FANUC rows" "$work/fanuc-rows.txt" -d -r fanuc
compare "BMP, -r pmc" "$work/bmp.txt" -r pmc
compare "BMP, -r pmc --max-bytes 8" "$work/bmp.txt" -r pmc --max-bytes 8
compare "random, -e cp932 -r pmc" "$work/random.bin" -e cp932 -r pmc
compare "decode PMC rows" "$work/pmc-rows.txt" -d -r pmc
compare "BMP, --messages --layout plain" "$work/bmp.txt" --messages --layout plain
compare "message table, --messages -e cp932" "$work/messages.txt" --messages -e cp932
compare "message table, --messages --max-bytes 8" "$work/messages.txt" --messages -e cp932 --max-bytes 8
compare "converted message table, --messages -d" "$work/messages-converted.txt" --messages -d -e cp932
compare "usage error" /dev/null --no-such-option
exit $failed
