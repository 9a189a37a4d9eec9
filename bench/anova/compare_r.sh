#!/bin/sh
# Side-by-side timing of the analysis of variance against R's aov on the same table.
#
#   bench/anova/compare_r.sh BUILD_DIR [ROWS] [--install-r]
#
# BUILD_DIR is a build folder holding bench/anova/anova_bench (the "release" preset). ROWS defaults
# to 100000. The data (BLOCO + A*B*C, 4 x 10 x 10 x 5 levels) are made in ./anova-bench-work as a
# table for the program and the same numbers as CSV for R. --install-r installs R with apt-get when
# Rscript is missing.
set -eu
build=${1:?build folder}
rows=${2:-100000}
if [ "${3:-}" = "--install-r" ] && ! command -v Rscript >/dev/null; then
    apt-get install -y r-base-core
fi
command -v Rscript >/dev/null || { echo "Rscript not found (pass --install-r)"; exit 1; }
bench=$(realpath "$build/bench/anova/anova_bench")
mkdir -p anova-bench-work
cd anova-bench-work
[ -f "anova_bench_$rows.db" ] || "$bench" --make-data "$rows"

echo "== R 'read.csv', 'aov(Y ~ BLOCO + A*B*C)', 'TukeyHSD' on A ($rows rows)"
/usr/bin/time -f "R peak memory: %M KB, whole R process: %e s" Rscript -e "
t0 <- proc.time()[['elapsed']]
d <- read.csv('anova_bench_$rows.csv')
for (f in c('BLOCO', 'A', 'B', 'C')) d[[f]] <- factor(d[[f]])
t1 <- proc.time()[['elapsed']]
fit <- aov(Y ~ BLOCO + A*B*C, data = d)
t2 <- proc.time()[['elapsed']]
tk <- TukeyHSD(fit, 'A')
t3 <- proc.time()[['elapsed']]
print(summary(fit))
cat(sprintf('R read.csv: %.3f s\nR aov: %.3f s\nR TukeyHSD: %.3f s\nR total: %.3f s\n', t1 - t0, t2 - t1, t3 - t2, t3 - t0))
"
echo "== kolpex (same rows)"
"$bench" --benchmark_filter="BM_(ReadTable|WriteWorkingFile|Compute|Report|WholeAnava)/$rows/" 2>/dev/null | grep BM_
