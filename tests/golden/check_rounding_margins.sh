#!/usr/bin/env bash
# Shows that no printed figure of the golden reports sits so close to a rounding boundary that the
# last bits of a logarithm, exponential or power could turn it: every golden analysis is run again
# by kolpex-batch with each transcendental result of the C library moved a few units in the last
# place (ulp_nudge.c), up, down and in directions drawn per argument, and must print its expected
# report unchanged.
#
#   bash tests/golden/check_rounding_margins.sh [BUILD_DIR] [ULPS...]
#
# BUILD_DIR defaults to build/core; the moves default to 1, 2 and 4 units in the last place, each
# tried up, down and in the mixed directions of the seeds in SEEDS (default 1 to 8). Two libraries
# that each keep within 2 units of the exact value differ by at most 4. With TESTS=1 in the
# environment the test programs of BUILD_DIR are also run (through ctest) with every result moved
# one unit, which catches a test that compares the last bit of such a result.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/core}" && pwd)
shift || true
moves=("${@:-1 2 4}")
read -r -a moves <<<"${moves[*]}"
batch=$(find "$build" -name kolpex-batch -type f -perm -u+x | head -n 1)
[[ -n "$batch" ]] || { echo "kolpex-batch not found under $build" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/libulp_nudge.so" "$here/ulp_nudge.c" -ldl -lm

# Each case: the folder of its expected report, the analysis file that produces it and the options
# kolpex-batch runs it with, separated by "|". Tables are named relative to the analysis file: the
# copied follow-up and residual files find the example tables linked beside them.
cases=()
for dir in "$here"/anava_*/; do
    name=$(basename "$dir")
    cases+=("$name|$root/examples/anova/${name#anava_}.json|")
done
ln -sf "$root"/examples/anova/*.db "$work/"
for dir in "$here"/followup_*/ "$here"/diagnostico_*/; do
    name=$(basename "$dir")
    cp "$dir/analise.json" "$work/$name.json"
    cases+=("$name|$work/$name.json|")
done
# A residual block follows the unchanged report of its design.
for dir in "$here"/diagnostico_*/; do
    name=$(basename "$dir")
    cat "$here/anava_${name#diagnostico_}/esperado.txt" "$dir/esperado.txt" >"$work/$name.expected"
done
# The descriptive cases carry their analysis file and data in their own folder.
for dir in "$here"/descritiva_*/; do
    name=$(basename "$dir")
    cases+=("$name|$dir/analise.json|")
done
# Regression, selection, bootstrap and kernel reports come from the examples (the bootstrap's with
# the seed its reference was derived for; the kernel's without its chart).
for pair in completa:regressao backward:selecao_backward forward:selecao_forward stepwise:selecao_stepwise; do
    cases+=("regressao_${pair%%:*}|$root/examples/regression/${pair#*:}.json|")
done
for procedure in tukey snk controle agrupamento; do
    cases+=("bootstrap_$procedure|$root/examples/bootstrap/$procedure.json|--seed 7")
done
python3 - "$root/examples/kernel/kernel.json" "$work/kernel_producao.json" <<'PY'
import json, os, sys
analysis = json.load(open(sys.argv[1]))
del analysis["chart"]
analysis["table"] = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), analysis["table"])
json.dump(analysis, open(sys.argv[2], "w"))
PY
cases+=("kernel_producao|$work/kernel_producao.json|")

# The settings under which each case runs: none first (the plain run must already agree), then
# every move up, down and with directions from each seed.
settings=("")
for n in "${moves[@]}"; do
    settings+=("KOLPEX_NUDGE_ULPS=$n" "KOLPEX_NUDGE_ULPS=-$n")
    for seed in ${SEEDS:-1 2 3 4 5 6 7 8}; do
        settings+=("KOLPEX_NUDGE_ULPS=$n KOLPEX_NUDGE_SEED=$seed")
    done
done

failures=0
runs=0
for setting in "${settings[@]}"; do
    for entry in "${cases[@]}"; do
        IFS='|' read -r name file options <<<"$entry"
        mkdir -p "$work/run" && cd "$work/run"
        if [[ -z "$setting" ]]; then
            # shellcheck disable=SC2086 # the options are a list of words
            env LC_ALL=C.UTF-8 "$batch" $options "$file" >"$work/out.txt" 2>/dev/null || true
        else
            # shellcheck disable=SC2086 # the setting and the options are lists of words
            env LC_ALL=C.UTF-8 LD_PRELOAD="$work/libulp_nudge.so" $setting "$batch" $options "$file" \
                >"$work/out.txt" 2>/dev/null || true
        fi
        runs=$((runs + 1))
        expected="$here/$name/esperado.txt"
        [[ -f "$work/$name.expected" ]] && expected="$work/$name.expected"
        if ! cmp -s "$work/out.txt" "$expected"; then
            failures=$((failures + 1))
            echo "DIFFERS: $name with ${setting:-no move}"
            diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$work/out.txt") | head -n 12 || true
        fi
    done
done
echo "golden reports: $((runs - failures)) passed, $failures failed"

# The tests compare with tolerances of a few units in the last place, so they are run under the
# difference one processor makes: one unit, up, down and in each seed's directions.
if [[ "${TESTS:-0}" == 1 ]]; then
    for setting in "KOLPEX_NUDGE_ULPS=1" "KOLPEX_NUDGE_ULPS=-1" \
        $(for seed in ${SEEDS:-1 2 3 4 5 6 7 8}; do echo "KOLPEX_NUDGE_ULPS=1,KOLPEX_NUDGE_SEED=$seed"; done); do
        setting=${setting//,/ }
        # shellcheck disable=SC2086 # the setting is a list of assignments
        if env LD_PRELOAD="$work/libulp_nudge.so" $setting ctest --test-dir "$build" -j2 >"$work/ctest.log" 2>&1; then
            echo "tests with $setting: all passed"
        else
            failures=$((failures + 1))
            echo "tests with $setting:"
            grep -E '\*\*\*Failed|tests passed' "$work/ctest.log"
        fi
    done
fi
[[ $failures -eq 0 ]]
