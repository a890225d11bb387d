# Whether a run printed what README.md quotes of it, its times left out: sourced by the tests
# that hold the README's quoted outputs.
#
# A line with its times left out: a trailing "NN ms" column, then a trailing "Průměrný čas"
# heading, then trailing blanks.
without_times() {
  sed -E 's/[[:space:]]+[0-9]+ ms$//; s/[[:space:]]+Průměrný čas$//; s/[[:space:]]+$//'
}

# Whether every non-empty line of the file QUOTED is a line of the file PRINTED, in the same
# order, other lines between them allowed; prints the first line that is not.
#
#   printed_in_order QUOTED PRINTED
printed_in_order() {
  awk 'NR == FNR { if ($0 != "") want[++n] = $0; next }
       k < n && $0 == want[k + 1] { k++ }
       END { if (k < n) { print want[k + 1]; exit 1 } }' \
    <(without_times <"$1") <(without_times <"$2")
}
