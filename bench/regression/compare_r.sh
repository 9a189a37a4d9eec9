#!/bin/sh
# Side by side from the same CSV file: the whole kolpex run ("regressao" given the CSV, 30 terms:
# ten predictors, their squares and ten products, with the sequential sums of squares) and R reading
# the CSV with read.csv and fitting the same model with lm, summary and anova. (R's drop1 for the
# partial sums of squares refits the model once per term, about 30 times the lm; it is left out.) Each command is timed as a whole process with
# /usr/bin/time, in turns (kolpex, R, kolpex, ...), and the medians are printed with their ratio.
#
#   bench/regression/compare_r.sh BUILD_DIR [ROWS] [RUNS]
#
# BUILD_DIR is a build folder of the "release" preset holding src/batch/kolpex-batch and
# bench/regression/regression_bench (cmake --build BUILD_DIR --target kolpex-batch benchmarks).
# ROWS defaults to 1000000, RUNS to 5. The data are made once in ./regression-bench-work. R is needed
# (Rscript on the PATH), for measuring only.
set -eu
build=$(realpath "${1:?build folder}")
rows=${2:-1000000}
runs=${3:-5}
command -v Rscript >/dev/null || { echo "Rscript not found"; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time not found"; exit 1; }
mkdir -p regression-bench-work
cd regression-bench-work
csv=regressao_$rows.csv
[ -f "$csv" ] || "$build/bench/regression/regression_bench" --make-data "$rows" "$csv"

terms='"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X10",
 "X1^2", "X2^2", "X3^2", "X4^2", "X5^2", "X6^2", "X7^2", "X8^2", "X9^2", "X10^2",
 "X1*X2", "X2*X3", "X3*X4", "X4*X5", "X5*X6", "X6*X7", "X7*X8", "X8*X9", "X9*X10", "X10*X1"'
cat > "kolpex_$rows.json" <<JSON
{"analysis": "regressao", "table": "$csv", "responses": ["Y"], "terms": [$terms],
 "options": ["tipo1"]}
JSON
cat > lm.R <<'R'
d <- read.csv(commandArgs(TRUE)[1])
fit <- lm(Y ~ X1 + X2 + X3 + X4 + X5 + X6 + X7 + X8 + X9 + X10 +
            I(X1^2) + I(X2^2) + I(X3^2) + I(X4^2) + I(X5^2) + I(X6^2) + I(X7^2) + I(X8^2) + I(X9^2) + I(X10^2) +
            I(X1*X2) + I(X2*X3) + I(X3*X4) + I(X4*X5) + I(X5*X6) + I(X6*X7) + I(X7*X8) + I(X8*X9) + I(X9*X10) +
            I(X10*X1), data = d)
print(summary(fit))
print(anova(fit))
R

# Wall seconds of one whole process.
timed() {
    /usr/bin/time -f %e -o time.txt "$@" >/dev/null 2>&1
    cat time.txt
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: > kolpex.txt
: > r.txt
i=0
while [ "$i" -lt "$runs" ]; do
    timed "$build/src/batch/kolpex-batch" "kolpex_$rows.json" >> kolpex.txt
    timed Rscript lm.R "$csv" >> r.txt
    i=$((i + 1))
done
k=$(median < kolpex.txt)
r=$(median < r.txt)
echo "rows: $rows, runs: $runs (medians of whole-process wall seconds)"
echo "kolpex regressao (tipo1): $k s"
echo "R read.csv + lm + summary + anova: $r s"
awk -v k="$k" -v r="$r" 'BEGIN {printf "R / kolpex: %.2f\n", r / k}'
