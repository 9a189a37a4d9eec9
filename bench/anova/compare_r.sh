#!/bin/sh
# Side by side from the same CSV file: the whole kolpex run (the CSV given straight to "anava",
# Tukey's test on A), R computing the same table by hand from cell totals (by_hand.R), and R's
# read.csv + aov + TukeyHSD. Each command is timed as a whole process with /usr/bin/time, in turns
# (kolpex, R by hand, kolpex, ...), and the median of the runs is printed with the ratios.
#
#   bench/anova/compare_r.sh BUILD_DIR [ROWS] [RUNS] [--with-aov]
#
# BUILD_DIR is a build folder of the "release" preset holding src/batch/kolpex-batch and
# bench/anova/anova_bench (cmake --build BUILD_DIR --target kolpex-batch anova_bench). ROWS defaults
# to 100000, RUNS to 7. The data (BLOCO + A*B*C, 4 x 10 x 10 x 5 levels) are made once in
# ./anova-bench-work. R's aov route takes minutes at 10^5 rows: it runs once, and only with
# --with-aov. R is needed (Rscript on the PATH), for measuring only.
set -eu
build=$(realpath "${1:?build folder}")
rows=${2:-100000}
runs=${3:-7}
withAov=${4:-}
here=$(dirname "$(realpath "$0")")
command -v Rscript >/dev/null || { echo "Rscript not found"; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time not found"; exit 1; }
mkdir -p anova-bench-work
cd anova-bench-work
csv=anova_bench_$rows.csv
[ -f "$csv" ] || "$build/bench/anova/anova_bench" --make-data "$rows"
# The working file: record 0 and one 6720-byte record per row, in writes of 64 records.
floorWrites=$(( (rows + 1 + 63) / 64 ))
cat > "kolpex_$rows.json" <<JSON
{"analysis": "anava", "table": "$csv",
 "model": ["BLOCO", "A", "B", "C", "A*B", "A*C", "B*C", "A*B*C"],
 "options": {"A": [{"test": "tukey", "alpha": 0.05}]},
 "responses": [{"name": "Y"}]}
JSON

# Wall seconds of one whole process.
timed() {
    /usr/bin/time -f %e -o time.txt "$@" >/dev/null 2>&1
    cat time.txt
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: > kolpex.txt
: > hand.txt
: > floor.txt
i=0
while [ "$i" -lt "$runs" ]; do
    timed "$build/src/batch/kolpex-batch" "kolpex_$rows.json" >> kolpex.txt
    timed Rscript "$here/by_hand.R" "$csv" >> hand.txt
    # What the hardware asks for the working file alone: its bytes written once into the page
    # cache by dd, in the analysis's own write size, then deleted. No analysis can run faster.
    timed sh -c "dd if=/dev/zero of=floor.dat bs=430080 count=$floorWrites status=none; rm floor.dat" >> floor.txt
    i=$((i + 1))
done
k=$(median < kolpex.txt)
h=$(median < hand.txt)
f=$(median < floor.txt)
echo "rows: $rows, runs: $runs (medians of whole-process wall seconds)"
echo "kolpex, CSV straight to anava with Tukey on A: $k s"
echo "R by hand from cell totals:                    $h s   (R / kolpex = $(echo "$h $k" | awk '{printf "%.2f", $1 / $2}'))"
echo "writing and deleting the working file's bytes: $f s   (R by hand / this = $(echo "$h $f" | awk '{printf "%.2f", $1 / $2}'))"
if [ "$withAov" = "--with-aov" ]; then
    a=$(timed Rscript -e "
d <- read.csv('$csv')
for (f in c('BLOCO', 'A', 'B', 'C')) d[[f]] <- factor(d[[f]])
fit <- aov(Y ~ BLOCO + A*B*C, data = d)
tk <- TukeyHSD(fit, 'A')
print(summary(fit))")
    echo "R read.csv + aov + TukeyHSD (one run):        $a s   (R / kolpex = $(echo "$a $k" | awk '{printf "%.1f", $1 / $2}'))"
fi
