#!/usr/bin/env python3
"""Checks kolpex-batch --format json against its schema and against the report.

For every analysis file under examples/, and under casos/ beside this script (small tables whose
tests cannot be computed: a level of one value, a sample too small, a transformation that fails, a
qualitative factor in a regression), the JSON output must validate against
docs/kolpex-batch-output.schema.json and report the same outcome as the text run. The interval
limits of "estimacao" and the statistics, probabilities and rejection limits of "hipoteses" must
round to the report's printed ones. For the "anava"
examples, every number the report prints in its analysis-of-variance tables (main and breakdown),
CV, general mean, number of observations, in each test of means (DMS or SNK critical
differences, standard error, replication, means and their groups), in each contrast and the
contrasts' table, in each regression on the levels (estimates, R^2, fitted means, Type I table) and
in the residual checks (Shapiro-Wilk, Bartlett, Levene, and the reasons of the tests not computed)
must equal the JSON value rounded to the digits the report shows: |json - printed| <= half a unit
of the printed last digit. The same holds for every sample of "descritiva" (summary, percentiles,
normality tests, tests of the mean, frequency table), for "amostra" (typed values, statistics,
classes), for every fit of "regressao" and every step of "selecao" (analysis of variance, summary
lines, Type I and Type II tables, which the JSON holds exactly when the report prints them, and
estimates) and for the decision lines of "selecao".

Usage: check_json_output.py KOLPEX_BATCH SOURCE_DIR
Exit 0 when everything matches, 1 on any mismatch, 77 when jsonschema is not installed.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed (scripts/install-deps.sh installs it)")
    sys.exit(77)

RULE = "-" * 80
failures = []
# Commands whose results have no JSON form yet: --format json refuses them (exit 2) before running.
WITHOUT_JSON = set()


def fail(where, message):
    failures.append(f"{where}: {message}")


def run(batch, analysis, fmt):
    # The report's general numbers follow LC_NUMERIC; the C locale makes them read as Python floats.
    env = dict(os.environ, LC_ALL="C")
    p = subprocess.run([batch, "--seed", "1", "--format", fmt, os.path.basename(analysis)],
                       cwd=os.path.dirname(analysis), env=env, capture_output=True)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def half_unit(token):
    """Half a unit of the last digit printed in `token` (fixed or scientific notation)."""
    token = token.strip()
    mantissa, _, exponent = token.upper().partition("E")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    return 0.5 * 10.0 ** (int(exponent or 0) - decimals)


def same(where, what, printed, value):
    if value is None:
        fail(where, f"{what}: JSON null, report {printed!r}")
        return
    expected = float(printed)
    # A relative 1e-12 covers the extended-to-double conversion of a value that sits on a tie.
    tolerance = half_unit(printed) * (1 + 1e-9) + abs(expected) * 1e-12
    if abs(value - expected) > tolerance:
        fail(where, f"{what}: JSON {value!r} does not round to the report's {printed}")


def compare_anava(where, report, results):
    lines = [l.rstrip("\r") for l in report.split("\n")]
    # The residual checks ("diagnostics": true) follow the analyses.
    residual_lines = []
    for k, line in enumerate(lines):
        if line.strip() == "DIAGNÓSTICO DOS RESÍDUOS":
            lines, residual_lines = lines[:k], lines[k:]
            break
    compare_residual_checks(where, residual_lines, results.get("residual_checks"))
    compare_contrasts(where, lines, results["analyses"])
    compare_level_regressions(where, lines, results["analyses"])
    analyses = results["analyses"]
    a = -1
    cur, means_sections, breakdown = None, [], 0

    def finish(a):
        if means_sections:
            fail(where, f"analysis {a}: {len(means_sections)} tests of means of the JSON are not in the report")
        if breakdown != len(cur["breakdowns"]):
            fail(where, f"analysis {a}: {len(cur['breakdowns'])} breakdowns in the JSON, {breakdown} in the report")
    table = 0  # 1 once the main table of the current analysis was met
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith(" Variável analisada: "):
            if a >= 0:
                finish(a)
            a += 1
            table = 0
            breakdown = 0
            pending_breakdown = False
            if a >= len(analyses):
                fail(where, "the report has more analyses than the JSON")
                return
            cur = analyses[a]
            if line[len(" Variável analisada: "):] != cur["response"]:
                fail(where, f"analysis {a}: response {cur['response']!r} differs from the report")
            means_sections = [f for f in cur["follow_ups"] if f["test"] not in ("contrastes", "regressao")]
        elif line.startswith("Análise do desdobramento de ") and a >= 0:
            pending_breakdown = True
        elif line.startswith("FV ") and "GL" in line and a >= 0:
            i += 2  # the header's closing rule
            rows = []
            while i < len(lines) and lines[i] != RULE:
                rows.append(lines[i])
                i += 1
            # Contrasts print tables of their own, which the JSON does not hold.
            if table == 0:
                table = 1
                compare_main_rows(f"{where} analysis {a}", rows, cur["table"])
            elif pending_breakdown:
                pending_breakdown = False
                if breakdown < len(cur["breakdowns"]):
                    compare_breakdown_rows(f"{where} analysis {a} breakdown {breakdown + 1}", rows,
                                           cur["breakdowns"][breakdown])
                else:
                    fail(where, f"analysis {a}: the report has more breakdown tables than the JSON")
                breakdown += 1
            continue
        elif line.startswith("Total corrigido") and a >= 0 and table == 1:
            df, ss = line[20:].split()
            if int(df) != cur["total"]["df"]:
                fail(where, f"analysis {a}: total df")
            same(where, "total SS", ss, cur["total"]["ss"])
        elif re.match(r"^CV( \d+)? {1,2}\(%\) = ", line) and a >= 0:
            m = re.match(r"^CV(?: (\d+))? {1,2}\(%\) = +(\S+)$", line)
            k = int(m.group(1) or 1) - 1
            same(where, f"analysis {a} CV {k + 1}", m.group(2), cur["cv"][k])
        elif line.startswith("Média geral:") and a >= 0:
            m = re.match(r"^Média geral: +(\S+) +Número de observações: +(\S+)$", line)
            same(where, f"analysis {a} general mean", m.group(1), cur["mean"])
            same(where, f"analysis {a} observations", m.group(2), cur["observations"])
        elif (line.startswith("DMS: ") or line.startswith("Médias                DMS")) and a >= 0:
            if not means_sections:
                fail(where, f"analysis {a}: a test of means in the report is missing from the JSON")
                return
            i = compare_means_section(f"{where} analysis {a} {means_sections[0]['factor']}", lines, i,
                                      means_sections.pop(0))
            continue
        elif line.startswith("  NMS: ") and a >= 0 and not lines[i - 1].startswith("Médias"):
            # Scott-Knott: no critical difference, the section starts at its level line.
            if not means_sections:
                fail(where, f"analysis {a}: a test of means in the report is missing from the JSON")
                return
            i = compare_means_section(f"{where} analysis {a} {means_sections[0]['factor']}", lines, i,
                                      means_sections.pop(0))
            continue
        i += 1
    if a >= 0:
        finish(a)
    if a + 1 != len(analyses):
        fail(where, f"the JSON has {len(analyses)} analyses, the report {a + 1}")


def compare_main_rows(where, rows, table):
    if len(rows) != len(table):
        fail(where, f"{len(rows)} rows in the report, {len(table)} in the JSON")
        return
    for text, row in zip(rows, table):
        fields = text[20:].split()
        if int(fields[0]) != row["df"]:
            fail(where, f"{row['source']}: df")
        same(where, f"{row['source']} SS", fields[1], row["ss"])
        same(where, f"{row['source']} MS", fields[2], row["ms"])
        if not row["error"]:
            same(where, f"{row['source']} F", fields[3], row["F"])
            same(where, f"{row['source']} Pr", fields[4], row["Pr"])
        elif len(fields) != 3:
            fail(where, f"{row['source']}: an error line with a test")


def compare_breakdown_rows(where, rows, breakdown):
    body = [r for r in rows if not r.startswith("Erro")]
    error = [r for r in rows if r.startswith("Erro")]
    if len(body) != len(breakdown["rows"]) or len(error) != 1:
        fail(where, f"{len(body)} rows in the report, {len(breakdown['rows'])} in the JSON")
        return
    for text, row in zip(body, breakdown["rows"]):
        label, fields = text[:20], text[20:].split()
        if not label.rstrip().endswith("/" + str(row["coding"])) or int(fields[0]) != row["df"]:
            fail(where, f"coding {row['coding']}: label or df")
        for name, token in zip(("ss", "ms", "F", "Pr"), fields[1:]):
            same(where, f"coding {row['coding']} {name}", token, row[name])
    fields = error[0][19:].split()
    if int(fields[0]) != breakdown["error"]["df"]:
        fail(where, "error df")
    same(where, "error SS", fields[1], breakdown["error"]["ss"])
    same(where, "error MS", fields[2], breakdown["error"]["ms"])


def compare_means_section(where, lines, i, follow_up):
    critical = {c["span"]: c["value"] for c in follow_up["critical_values"]}
    line = lines[i]
    if line.startswith("DMS: "):
        m = re.match(r"^DMS: (\S+)  NMS: (\S+)$", line)
        if len(critical) != 1:
            fail(where, "one DMS in the report, not in the JSON")
        else:
            same(where, "DMS", m.group(1), next(iter(critical.values())))
        same(where, "alpha", m.group(2), follow_up["alpha"])
    elif line.startswith("  NMS: "):
        same(where, "alpha", line.split()[1], follow_up["alpha"])
        if critical:
            fail(where, "Scott-Knott has no critical difference")
    else:  # SNK: the level line, then one line per span
        same(where, "alpha", lines[i + 1].split()[1], follow_up["alpha"])
        i += 3
        spans = 0
        while re.match(r"^\d+ {10}\S+$", lines[i]):
            span, value = lines[i].split()
            spans += 1
            if int(span) not in critical:
                fail(where, f"SNK span {span} missing from the JSON")
            else:
                same(where, f"SNK span {span}", value, critical[int(span)])
            i += 1
        if spans != len(critical):
            fail(where, "SNK spans differ")
    while not lines[i].startswith("Média harmonica"):
        i += 1
    same(where, "harmonic replication", lines[i].split(": ")[1], follow_up["harmonic_replication"])
    same(where, "standard error", lines[i + 1].split(": ")[1], follow_up["standard_error"])
    while not lines[i].startswith("Tratamentos "):
        i += 1
    i += 2
    means = []
    while lines[i] != RULE:
        means.append(lines[i])
        i += 1
    if len(means) != len(follow_up["means"]):
        fail(where, f"{len(means)} means in the report, {len(follow_up['means'])} in the JSON")
        return i
    for text, mean in zip(means, follow_up["means"]):
        if text[:30].rstrip() != mean["level"][:30]:
            fail(where, f"level {mean['level']!r} printed as {text[:30].rstrip()!r}")
        same(where, f"mean of {mean['level']}", text[31:47], mean["mean"])
        if text[48:].split() != mean["groups"]:
            fail(where, f"groups of {mean['level']}: report {text[48:].split()}, JSON {mean['groups']}")
    return i


def analysis_chunks_by(lines, start):
    """The report's lines split at each line that starts with `start`, what precedes the first dropped."""
    chunks = []
    for line in lines:
        if line.startswith(start):
            chunks.append([])
        if chunks:
            chunks[-1].append(line)
    return chunks


def analysis_chunks(lines):
    return analysis_chunks_by(lines, " Variável analisada: ")


def follow_ups_of(analyses, test):
    return [[f for f in a["follow_ups"] if f["test"] == test] for a in analyses]


def field(line):
    """The value after "label : " of a contrast's report."""
    return line.rsplit(": ", 1)[1].strip()


CONTRAST_FIELDS = [("Estimativa", "estimate"), ("DMS Scheffé", "scheffe_difference"), ("NMS:", "alpha"),
                   ("Variância", "variance"), ("Erro padrão  ", "standard_error"),
                   ("t para H0", "t"), ("Pr>|t|", "Pr_t"), ("F para H0", "F"), ("Pr>F", "Pr"),
                   ("Pr exata Scheffé", "Pr_scheffe")]


def compare_contrasts(where, lines, analyses):
    """Each contrast's section and the contrasts' table, in report order, against the JSON's
    "contrastes" follow-ups that computed any (a slot whose lists were all refused prints nothing)."""
    chunks = analysis_chunks(lines)
    if len(chunks) != len(analyses):
        return  # compare_anava reports the mismatch
    for a, (chunk, follow_ups) in enumerate(zip(chunks, follow_ups_of(analyses, "contrastes"))):
        pending = [f for f in follow_ups if f["contrasts"]]
        at = f"{where} analysis {a} contrasts"
        current, next_number = None, 1
        i = 0
        while i < len(chunk):
            line = chunk[i]
            if line.startswith("CONTRASTE NÚMERO "):
                number = int(line.split()[-1])
                if number == 1:
                    if not pending:
                        fail(at, "a contrast in the report is missing from the JSON")
                        return
                    current, next_number = pending.pop(0), 1
                if current is None or number != next_number or number > len(current["contrasts"]):
                    fail(at, f"contrast {number} out of step with the JSON")
                    return
                next_number += 1
                c = current["contrasts"][number - 1]
                same(at, "harmonic replication", chunk[i - 2].split(": ")[1], current["harmonic_replication"])
                same(at, "standard error of a mean", chunk[i - 1].split(": ")[1], current["standard_error"])
                while not chunk[i].startswith("Nível dessa Fonte"):
                    i += 1
                i += 2
                coefficients = []
                while chunk[i] != RULE:
                    coefficients.append(chunk[i][31:])
                    i += 1
                compare_list(at, f"contrast {number} coefficients", coefficients, c["coefficients"])
                divisors = re.match(r"^ +(\S+) e os negativos por (\S+)$", chunk[i + 2])
                same(at, f"contrast {number} positive divisor", divisors.group(1), c["positive_divisor"])
                same(at, f"contrast {number} negative divisor", divisors.group(2), c["negative_divisor"])
                i += 4
                for label, key in CONTRAST_FIELDS:
                    if not chunk[i].startswith(label):
                        fail(at, f"contrast {number}: {label!r} expected, report has {chunk[i]!r}")
                        return
                    same(at, f"contrast {number} {key}", field(chunk[i]), c[key])
                    i += 1
                continue
            if line.strip() == "TABELA DE ANÁLISE DE VARIÂNCIA DOS CONTRASTES":
                i += 6
                rows = 0
                while chunk[i].startswith("Contraste "):
                    number, df, ss, ms, f, pr = chunk[i][len("Contraste "):].split()
                    c = current["contrasts"][int(number) - 1]
                    if df != "1":
                        fail(at, f"contrast {number}: df {df}")
                    for name, token, value in (("SS", ss, c["ss"]), ("MS", ms, c["ss"]), ("F", f, c["F"]),
                                               ("Pr", pr, c["Pr"])):
                        same(at, f"table contrast {number} {name}", token, value)
                    rows += 1
                    i += 1
                if rows != len(current["contrasts"]):
                    fail(at, f"{rows} lines in the contrasts' table, {len(current['contrasts'])} in the JSON")
                df, ss, ms = chunk[i][len("Erro"):].split()
                if int(df) != current["error"]["df"]:
                    fail(at, "error df")
                same(at, "error SS", ss, current["error"]["ss"])
                same(at, "error MS", ms, current["error"]["ms"])
            i += 1
        if pending:
            fail(at, f"{len(pending)} contrast follow-ups of the JSON are not in the report")


def compare_type_one(at, text, row):
    fields = text.split()
    if int(fields[0]) != row["df"]:
        fail(at, "df")
    for name, token in zip(("ss", "ms", "F", "Pr"), fields[1:]):
        same(at, name, token, row[name])


def compare_level_regressions(where, lines, analyses):
    """Each regression on the levels, in report order, against the JSON's fitted "regressao"
    follow-ups: terms, every sequential model's estimates, R^2 and fitted means, the Type I table."""
    chunks = analysis_chunks(lines)
    if len(chunks) != len(analyses):
        return
    for a, (chunk, follow_ups) in enumerate(zip(chunks, follow_ups_of(analyses, "regressao"))):
        pending = [f for f in follow_ups if f["regression"] is not None]
        i = 0
        while i < len(chunk):
            if not (chunk[i].startswith("Média harmonica") and i + 3 < len(chunk)
                    and chunk[i + 3].startswith("b1 : ")):
                i += 1
                continue
            at = f"{where} analysis {a} regression"
            if not pending:
                fail(at, "a regression in the report is missing from the JSON")
                return
            f = pending.pop(0)
            r = f["regression"]
            same(at, "harmonic replication", chunk[i].split(": ")[1], f["harmonic_replication"])
            same(at, "standard error of a mean", chunk[i + 1].split(": ")[1], f["standard_error"])
            i += 3
            labels = []
            while chunk[i].startswith("b"):
                labels.append(chunk[i].split(" : ", 1)[1])
                i += 1
            if labels != [t["label"] for t in r["terms"]]:
                fail(at, f"terms {labels} in the report, {[t['label'] for t in r['terms']]} in the JSON")
            for m in r["models"]:
                collinear = []
                while not chunk[i].startswith("Parâmetro     Estimativa"):
                    c = re.match(r"^Parâmetro\(s\) (\d+) colinear", chunk[i])
                    if c:
                        collinear.append(int(c.group(1)))
                    i += 1
                if collinear != [e["parameter"] for e in m["estimates"] if e["collinear"]]:
                    fail(at, f"model {m['terms']}: collinear parameters {collinear}")
                i += 2
                rows = []
                while chunk[i] != RULE:
                    rows.append(re.match(r"^b(\d+) *(\S+) +(\S+) +(\S+) +(\S+) *$", chunk[i]).groups())
                    i += 1
                if len(rows) != len(m["estimates"]):
                    fail(at, f"model {m['terms']}: {len(rows)} estimates in the report")
                    return
                for (p, b, se, t, pr), e in zip(rows, m["estimates"]):
                    if int(p) != e["parameter"]:
                        fail(at, f"model {m['terms']}: parameter b{p}")
                    for name, token in (("estimate", b), ("standard_error", se), ("t", t), ("Pr", pr)):
                        same(at, f"model {m['terms']} b{p} {name}", token, e[name])
                same(at, f"model {m['terms']} R^2", re.match(r"^R\^2 = +(\S+)% $", chunk[i + 1]).group(1),
                     m["r2"])
                while not chunk[i].startswith(" independente"):
                    i += 1
                i += 2
                fitted = []
                while chunk[i] != RULE:
                    fitted.append(chunk[i].split())
                    i += 1
                if len(fitted) != len(m["fitted"]):
                    fail(at, f"model {m['terms']}: {len(fitted)} fitted means in the report")
                    return
                for tokens, v in zip(fitted, m["fitted"]):
                    for name, token in zip(("x", "observed", "fitted"), tokens):
                        same(at, f"model {m['terms']} fitted {name}", token, v[name])
            while not chunk[i].startswith("Causas de Variação"):
                i += 1
            i += 2
            for k, row in enumerate(r["sequential"]):
                if not chunk[i].startswith(f"b{k + 1} "):
                    fail(at, f"Type I line b{k + 1} missing")
                    return
                compare_type_one(f"{at} Type I b{k + 1}", chunk[i][19:], row)
                i += 1
            if not chunk[i].startswith("Desvio"):
                fail(at, "Type I: no deviation line after the terms")
                return
            compare_type_one(f"{at} deviation", chunk[i][19:], r["deviation"])
            df, ss, ms = chunk[i + 1][len("Erro"):].split()
            if int(df) != f["error"]["df"]:
                fail(at, "error df")
            same(at, "error SS", ss, f["error"]["ss"])
            same(at, "error MS", ms, f["error"]["ms"])
        if pending:
            fail(where, f"analysis {a}: {len(pending)} regressions of the JSON are not in the report")


def compare_residual_checks(where, lines, checks):
    """Each block of residual checks against its JSON entry: the skip or non-convergence, the
    Shapiro-Wilk line, and Bartlett's and Levene's lines per main factor, "não calculado" included."""
    blocks = []
    for line in lines:
        if line.strip() == "DIAGNÓSTICO DOS RESÍDUOS":
            blocks.append([])
        elif blocks:
            blocks[-1].append(line)
    if checks is None:
        if blocks:
            fail(where, "residual checks in the report, none in the JSON")
        return
    if len(blocks) != len(checks):
        fail(where, f"{len(blocks)} blocks of residual checks in the report, {len(checks)} in the JSON")
        return
    for block, c in zip(blocks, checks):
        at = f"{where} residual checks of {c['response']} ({c['transformation']})"
        header = {l.split(": ", 1)[0].strip(): l.split(": ", 1)[1] for l in block[:6] if ": " in l}
        if header.get("Variável analisada") != c["response"] or \
                header.get("Opção de transformação") != c["transformation_label"]:
            fail(at, f"heading {header} differs from the JSON")
        end = block.index("Normalidade dos resíduos: teste W de Shapiro-Wilk") if \
            "Normalidade dos resíduos: teste W de Shapiro-Wilk" in block else None
        if end is None:
            reason = block[block.index(" do quadro de ANAVA, inclusive as de erro.") + 4]
            if c["skipped"] is None and c["converged"]:
                fail(at, f"the report has no tests ({reason!r}), the JSON has")
            elif c["skipped"] is not None and reason != c["skipped"]:
                fail(at, f"skipped for {reason!r}, the JSON says {c['skipped']!r}")
            if c["normality"] is not None or c["variances"]:
                fail(at, "tests in the JSON of a block without tests")
            continue
        if c["skipped"] is not None or not c["converged"] or c["normality"] is None:
            fail(at, "the report has tests, the JSON none")
            continue
        normal = block[end + 4]
        m = re.match(r"^ *(\d+)  (não calculado: .*)$", normal)
        n = c["normality"]
        if m:
            if n["not_computed"] != m.group(2) or n["W"] is not None or n["Pr"] is not None:
                fail(at, f"Shapiro-Wilk {m.group(2)!r}, the JSON {n}")
        else:
            tokens = normal.split()
            same(at, "W", tokens[1], n["W"])
            same(at, "Pr<W", tokens[2], n["Pr"])
            if n["not_computed"] is not None:
                fail(at, "Shapiro-Wilk computed, the JSON says not")
            m = re.match(r"^ *(\d+)", normal)
        if int(m.group(1)) != n["n"]:
            fail(at, "n of the residuals")
        if n["large_sample"] != any(l.startswith("Obs. ") for l in block[end + 5:end + 7]):
            fail(at, "large-sample advice")
        i = block.index("Homogeneidade das variâncias dos resíduos entre os níveis de cada fator") + 4
        rows = []
        while block[i] != RULE:
            rows.append(block[i])
            i += 1
        if rows == ["O modelo não tem fator principal: não há níveis a comparar."]:
            rows = []
        if len(rows) != 2 * len(c["variances"]):
            fail(at, f"{len(rows)} variance lines in the report, {2 * len(c['variances'])} tests in the JSON")
            continue
        for k, v in enumerate(c["variances"]):
            for text, test, name in ((rows[2 * k], v["bartlett"], "Bartlett"), (rows[2 * k + 1], v["levene"], "Levene")):
                if text[:20].rstrip() != v["source"][:20] or not text[21:].startswith(name):
                    fail(at, f"{text[:45]!r} is not {name} of {v['source']}")
                    continue
                rest = text[45:]
                if rest.startswith(" não calculado"):
                    if test["not_computed"] != rest[1:] or test["statistic"] is not None or test["Pr"] is not None:
                        fail(at, f"{name} of {v['source']}: {rest[1:]!r}, the JSON {test}")
                    continue
                statistic, df, pr = rest.split()
                same(at, f"{name} of {v['source']}", statistic, test["statistic"])
                same(at, f"{name} Pr of {v['source']}", pr, test["Pr"])
                json_df = f"{test['df1']}/{test['df2']}" if name == "Levene" else str(test["df"])
                if df != json_df or test["not_computed"] is not None:
                    fail(at, f"{name} of {v['source']}: df {df}, the JSON {json_df}")


LIMITS = re.compile(r"^\[\s*(\S+);\s*(\S+)\]$")
STATISTIC = re.compile(r"^(?:t calculado: tc =|z calculado\. zc =|Qui-quadrado calculado: X2c=)\s*(\S+)$")
PROBABILITY = re.compile(r"^Probabilidade:\s+P\([^)]*\)=\s*(\S+)$")
REJECTION = re.compile(r"^Limite da região (?:inferior|superior) de rejeição:\s*(\S+)$")


def report_values(report, pattern):
    values = []
    for line in report.split("\n"):
        m = pattern.match(line.strip())
        if m:
            values.extend(m.groups())
    return values


def compare_list(where, what, printed, values):
    if len(printed) != len(values):
        fail(where, f"{what}: {len(values)} in the JSON, {len(printed)} in the report")
        return
    for k, (p, v) in enumerate(zip(printed, values)):
        same(where, f"{what}[{k}]", p, v)


def compare_estimacao(where, report, results):
    """Every "[LI; LS]" line of the report, in order, against the JSON intervals."""
    values = []
    for item in results.get("steps", results.get("variables", [])):
        if item is None:
            continue
        for e in item["intervals"]:
            values += [e["interval"]["lower"], e["interval"]["upper"]]
        if "difference" in item:
            for form in ("pooled", "welch"):
                values += [item["difference"][form]["interval"]["lower"], item["difference"][form]["interval"]["upper"]]
    compare_list(where, "interval limits", report_values(report, LIMITS), values)


def compare_hipoteses(where, report, results):
    """Each statistic, probability and rejection limit the report prints, in order."""
    statistics, probabilities, limits = [], [], []
    for step in results["steps"]:
        if step is None:
            continue
        for t in step["tests"]:
            statistics.append(t["statistic"])
            if t["Pr"] is not None:
                probabilities.append(t["Pr"])
            if "rejection_limits" in t:
                limits += [t["rejection_limits"]["lower"], t["rejection_limits"]["upper"]]
    compare_list(where, "statistics", report_values(report, STATISTIC), statistics)
    compare_list(where, "probabilities", report_values(report, PROBABILITY), probabilities)
    compare_list(where, "rejection limits", report_values(report, REJECTION), limits)


SECTION_TITLES = {"Cálculo dos percentis", "Teste de normalidade", "Distribuição de freqüências",
                  "Teste de hipótese sobre a média populacional",
                  "Teste de hipótese sobre a média (mediana) populacional"}


def sections(lines, title):
    """The lines of each section whose title line is `title`, up to the next section or sample."""
    found = []
    for k, line in enumerate(lines):
        if line.strip() == title:
            end = k + 1
            while end < len(lines) and lines[end].strip() not in SECTION_TITLES and \
                    not lines[end].startswith("Variável  analisada "):
                end += 1
            found.append(lines[k + 1:end])
    return found


def after(line, label):
    return line.split(label, 1)[1].split()[0]


SUMMARY_LINES = [("n:", "n"), ("média aritmética amostral:", "mean"), ("média harmônica amostral:", "harmonic_mean"),
                 ("média geométrica amostral:", "geometric_mean"), ("variância:", "variance"),
                 ("desvio padrão:", "sd"), ("desvio padrão não viesado:", "unbiased_sd"),
                 ("coeficiente de variação(em %):", "cv"), ("erro padrão da média:", "standard_error"),
                 ("soma total:", "sum"), ("soma de quadrados não corrig.:", "sum_squares"),
                 ("soma de quadrados corrigida:", "corrected_sum_squares"), ("amplitude total (A ou R):", "range"),
                 ("mínimo:", "minimum"), ("máximo:", "maximum"), ("amplitude estudentizada (W):", "studentized_range"),
                 ("Coef. de Assimetria - Estimador beta:", "skewness_beta"),
                 ("Coef. de Assimetria - Estimador gama:", "skewness_gamma"),
                 ("Coef. de curtose    - Estimador beta:", "kurtosis_beta"),
                 ("Coef. de curtose    - Estimador gama:", "kurtosis_gamma"),
                 ("Momento de ordem 3 centrado na média:", "moment3"),
                 ("Momento de ordem 4 centrado na média:", "moment4")]


def compare_summaries(where, lines, samples):
    """Each sample's basic and shape statistics; a line the report leaves out or prints as "." is
    null in the JSON."""
    chunks = [c for c in analysis_chunks_by(lines, "Variável  analisada ")
              if not any(l.startswith("Amostra vazia") for l in c)]
    if len(chunks) != len(samples):
        fail(where, f"{len(chunks)} samples in the report, {len(samples)} in the JSON")
        return
    for k, (chunk, sample) in enumerate(zip(chunks, samples)):
        at = f"{where} sample {k} summary"
        if chunk[0][len("Variável  analisada "):] != sample["variable"]:
            fail(at, f"variable {sample['variable']!r} is not the report's {chunk[0]!r}")
        level = next((l[len("Nível: "):] for l in chunk[:3] if l.startswith("Nível: ")), None)
        if level != sample["level"]:
            fail(at, f"level {sample['level']!r}, the report {level!r}")
        for label, key in SUMMARY_LINES:
            line = next((l for l in chunk if l.startswith(label)), None)
            value = sample["summary"][key]
            token = line[len(label):].strip() if line is not None else "."
            if token == ".":
                if value is not None:
                    fail(at, f"{key}: not printed, {value} in the JSON")
            elif key == "n":
                if int(token) != value:
                    fail(at, "n")
            else:
                same(at, key, token, value)


def compare_descritiva(where, report, results):
    """The summaries, percentiles, normality tests and tests of the mean the report prints, in
    order, against the samples."""
    lines = [l.rstrip("\r") for l in report.split("\n")]
    samples = results["samples"]
    compare_summaries(where, lines, samples)
    printed = sections(lines, "Cálculo dos percentis")
    wanted = [s["percentiles"] for s in samples if "percentiles" in s]
    if len(printed) != len(wanted):
        fail(where, f"{len(printed)} percentile sections in the report, {len(wanted)} in the JSON")
    for k, (section, points) in enumerate(zip(printed, wanted)):
        rows = [l.split() for l in section if re.match(r"^ +\d+\.\d+ +\S+$", l)]
        compare_list(f"{where} percentiles {k}", "percent", [r[0] for r in rows], [p["percent"] for p in points])
        compare_list(f"{where} percentiles {k}", "estimate", [r[1] for r in rows], [p["estimate"] for p in points])

    printed = sections(lines, "Teste de normalidade")
    wanted = [s["normality"] for s in samples if "normality" in s]
    if len(printed) != len(wanted):
        fail(where, f"{len(printed)} normality sections in the report, {len(wanted)} in the JSON")
    for k, (section, n) in enumerate(zip(printed, wanted)):
        at = f"{where} normality {k}"
        for prefix, key, stat, pr in (("Shapiro-Wilk:", "shapiro_wilk", "W", "pr<W"),
                                      ("Kolmogorov-Smirnov:", "kolmogorov_smirnov", "D", "pr<D")):
            line = next(l for l in section if l.startswith(prefix))
            if "não aplicado" in line:
                if n[key] is not None:
                    fail(at, f"{key}: not applied in the report, {n[key]} in the JSON")
            elif n[key] is None:
                fail(at, f"{key}: printed, null in the JSON")
            else:
                same(at, stat, after(line, f"{stat} = "), n[key][stat])
                same(at, pr, after(line, f"{pr} = "), n[key]["Pr"])

    tests = [s["mean_tests"] for s in samples if "mean_tests" in s]
    compare_mean_tests(where, lines, tests)

    printed = sections(lines, "Distribuição de freqüências")
    wanted = [s["frequency"] for s in samples if "frequency" in s]
    if len(printed) != len(wanted):
        fail(where, f"{len(printed)} frequency tables in the report, {len(wanted)} in the JSON")
    for k, (section, f) in enumerate(zip(printed, wanted)):
        at = f"{where} frequency {k}"
        for l in section:
            if l.startswith("Moda ="):
                same(at, "mode", l.split()[-1], f["mode"])
            elif l.startswith("amplitude de classe"):
                same(at, "width", l.split()[-1], f["width"])
        rows = [re.match(r"^\[ *(\S+); +(\S+)\) *(\S+) +(\d+) +(\S+)$", l) for l in section if l.startswith("[")]
        compare_classes(at, [m.groups() for m in rows], f["classes"])


def compare_classes(at, rows, classes):
    if len(rows) != len(classes):
        fail(at, f"{len(rows)} classes in the report, {len(classes)} in the JSON")
        return
    for j, (row, c) in enumerate(zip(rows, classes)):
        for name, token in zip(("lower", "upper", "midpoint"), row[:3]):
            same(at, f"class {j} {name}", token, c[name])
        if float(row[3]) != c["count"]:
            fail(at, f"class {j} count")
        same(at, f"class {j} relative", row[4], c["relative"])


SIGNED_RANK = ["t_plus", "t_minus", "mean", "difference", "variance_without_ties", "variance", "ties",
               "effective", "z_corrected", "Pr_z_corrected", "z", "Pr_z", "t_corrected", "Pr_t_corrected",
               "t", "Pr_t"]


def computed_in_both(at, section, value):
    """Whether a test section was computed both in the report and in the JSON (its value); a test
    computed in only one of them is a failure."""
    if any("Teste não aplicado" in l for l in section):
        if value is not None:
            fail(at, "not applied in the report, computed in the JSON")
        return False
    if value is None:
        fail(at, "printed, null in the JSON")
        return False
    return True


def compare_mean_tests(where, lines, tests):
    t_sections = sections(lines, "Teste de hipótese sobre a média populacional")
    median_sections = sections(lines, "Teste de hipótese sobre a média (mediana) populacional")
    t_wanted = [m["t"] for m in tests if "t" in m]
    if len(t_sections) != len(t_wanted):
        fail(where, f"{len(t_sections)} t tests in the report, {len(t_wanted)} in the JSON")
    for k, (section, t) in enumerate(zip(t_sections, t_wanted)):
        at = f"{where} t test {k}"
        if not computed_in_both(at, section, t):
            continue
        for l in section:
            if l.startswith(" tc = "):
                same(at, "tc", l.split()[2], t["t"])
                same(at, "Pr", l.split("= ")[-1], t["Pr"])
            elif l.startswith(" Graus de liberdade = "):
                if int(l.split()[-1]) != t["df"]:
                    fail(at, "df")
            elif l.startswith(" t(p/2) = "):
                same(at, "t(p/2)", l.split()[-1], t["t_half_alpha"])
            elif l.startswith(" t(p) = "):
                same(at, "t(p)", l.split()[-1], t["t_alpha"])
    # The sign test and the signed-rank test share their title and come in that order per sample.
    wanted = []
    for m in tests:
        if "sign" in m:
            wanted.append(("sign", m["sign"]))
        if "signed_rank" in m:
            wanted.append(("signed_rank", m["signed_rank"]))
    if len(median_sections) != len(wanted):
        fail(where, f"{len(median_sections)} sign tests in the report, {len(wanted)} in the JSON")
    for k, (section, (kind, test)) in enumerate(zip(median_sections, wanted)):
        at = f"{where} {kind} {k}"
        if not computed_in_both(at, section, test):
            continue
        if kind == "sign":
            if not any(l.startswith(" Teste exato do sinal") for l in section):
                fail(at, "not the sign test")
                continue
            for l in section:
                if "n+ = " in l and l.startswith(" (Sinais"):
                    if int(l.split()[-1]) != test["S"]:
                        fail(at, "S")
                elif "Pr [S" in l:
                    same(at, "Pr", l.split()[-1], test["Pr"])
            continue
        values = [m.group(1) for m in (re.match(r"^.*[=:] +(-?\d+(?:\.\d+)?) +$", l) for l in section) if m]
        compare_list(at, "values", values, [test[key] for key in SIGNED_RANK])


def compare_amostra(where, report, results):
    lines = [l.rstrip("\r") for l in report.split("\n")]
    i = next(k for k, l in enumerate(lines) if l.strip() == "Amostra original") + 2
    values = []
    while not lines[i].startswith("___"):
        values += lines[i].split()
        i += 1
    compare_list(where, "typed values", values, results["values"])
    labels = [("n:", "n"), ("Média:", "mean"), ("Variância:", "variance"), ("Desvio padrão:", "sd"),
              ("Coeficiente variaçao:", "cv"), ("Erro padrão da média:", "standard_error"),
              ("Coef. de assimetria:", "skewness"), ("Coef. de Curtose:", "kurtosis"), ("Mínimo:", "minimum"),
              ("Máximo:", "maximum"), ("Amplitude total:", "range"), ("Mediana:", "median"), ("Moda:", "mode")]
    statistics = results["statistics"]
    for label, key in labels:
        line = next((l for l in lines if l.startswith(label)), None)
        if line is None:
            fail(where, f"{label!r} missing from the report")
        elif key == "n":
            if int(line.split()[-1]) != statistics["n"]:
                fail(where, "n")
        else:
            same(where, key, line.split()[-1], statistics[key])
    rows = [l.split() for l in lines if "|---" in l]
    compare_classes(where, [(r[0], r[1][len("|---"):] if len(r) == 5 else r[2], *r[-3:]) for r in rows],
                    results["frequency"]["classes"])


TERM_LINE = re.compile(r"^b\s+\(\s*(\d+)\)\s+(\d+)((?:\s+\S+)+)\s*$")
REGRESSION_TITLES = {"type1": "Análise de variância seqüencial (Tipo I)",
                     "type2": "Análise de variância parcial (Tipo II)",
                     "estimates": "Estimativas dos parâmetros"}


def term_lines(chunk, title):
    """The numbered lines ("b (  j)") of the table titled `title` in one fit's chunk, or None."""
    start = next((k for k, l in enumerate(chunk) if l.strip() == title), None)
    if start is None:
        return None
    rows = []
    for line in chunk[start + 1:]:
        m = TERM_LINE.match(line)
        if m:
            rows.append((int(m.group(1)), int(m.group(2)), m.group(3).split()))
        elif rows and line.startswith(RULE):
            break
    return rows


def compare_fit(at, chunk, fit):
    """One fit of "regressao" or one step of "selecao": its analysis of variance, summary lines,
    Type I and Type II tables (present in the JSON exactly when printed) and estimates."""
    anova = fit["anova"]
    for line in chunk:
        t = line.split()
        if line.startswith("Modelo "):
            if int(t[1]) != anova["model"]["df"]:
                fail(at, "model df")
            for token, key in zip(t[2:6], ("ss", "ms", "F", "Pr")):
                same(at, f"model {key}", token, anova["model"][key])
        elif line.startswith("Erro "):
            if int(t[1]) != anova["error"]["df"]:
                fail(at, "error df")
            same(at, "error ss", t[2], anova["error"]["ss"])
            same(at, "error ms", t[3], anova["error"]["ms"])
        elif line.startswith("Total corrigido"):
            if int(t[2]) != anova["total"]["df"]:
                fail(at, "total df")
            same(at, "total ss", t[3], anova["total"]["ss"])
        elif line.startswith("Média "):
            same(at, "mean", t[1], fit["mean"])
            same(at, "root_mse", t[-1], fit["root_mse"])
        elif line.startswith("R^2 "):
            same(at, "r2", t[1], fit["r2"])
            if t[-1] == "indefinido":
                if fit["adjusted_r2"] is not None:
                    fail(at, "adjusted_r2: 'indefinido' in the report, a number in the JSON")
            else:
                same(at, "adjusted_r2", t[-1], fit["adjusted_r2"])
        elif line.startswith("C.V.(%)") and t[-1] != "indefinido":
            same(at, "cv", t[-1], fit["cv"])
    for key in ("type1", "type2"):
        rows = term_lines(chunk, REGRESSION_TITLES[key])
        if (rows is None) != (key not in fit):
            fail(at, f"{key}: {'printed' if rows is not None else 'not printed'} in the report, "
                     f"{'present' if key in fit else 'absent'} in the JSON")
            continue
        if rows is None:
            continue
        if len(rows) != len(fit[key]):
            fail(at, f"{key}: {len(fit[key])} lines in the JSON, {len(rows)} in the report")
            continue
        for (j, df, values), line in zip(rows, fit[key]):
            if df != line["df"] or line["term"] != fit["terms"][j - 1]:
                fail(at, f"{key} line {j}: df or term")
            for token, name in zip(values, ("ss", "ms", "F", "Pr")):
                same(at, f"{key} line {j} {name}", token, line[name])
    rows = term_lines(chunk, REGRESSION_TITLES["estimates"]) or []
    if len(rows) != len(fit["estimates"]):
        fail(at, f"estimates: {len(fit['estimates'])} in the JSON, {len(rows)} in the report")
        return
    for (j, df, values), e in zip(rows, fit["estimates"]):
        if df != e["df"]:
            fail(at, f"estimate {j}: df")
        for token, name in zip(values, ("estimate", "standard_error", "t", "Pr")):
            same(at, f"estimate {j} {name}", token, e[name])


def fit_chunks(report):
    lines = [l.rstrip("\r") for l in report.split("\n")]
    starts = [k for k, l in enumerate(lines) if l.startswith("Variável analisada: ")]
    return lines, [lines[a:b] for a, b in zip(starts, starts[1:] + [len(lines)])]


def compare_fits(where, report, fits):
    _, chunks = fit_chunks(report)
    if len(chunks) != len(fits):
        fail(where, f"{len(fits)} fits in the JSON, {len(chunks)} in the report")
        return
    for n, (chunk, fit) in enumerate(zip(chunks, fits)):
        compare_fit(f"{where} fit {n}", chunk, fit)


DECISION = re.compile(r"^Variável (.+) deve (entrar no|sair do) modelo a\s*$")


def compare_selecao(where, report, results):
    """Every model reported, and every decision line with its step, term and level."""
    compare_fits(where, report, results["steps"])
    lines, _ = fit_chunks(report)
    printed = []
    for k, line in enumerate(lines):
        m = DECISION.match(line)
        none = line.startswith("Nenhuma outra variável alcançou")
        if not (m or none):
            continue
        step = int(lines[k - 1].split()[-1])
        if none:
            level = lines[k + 1].split(")")[0].lstrip("(")
            printed.append((step, "none_enters", None, level))
        else:
            level = lines[k + 1].split()[0]
            printed.append((step, "enters" if m.group(2) == "entrar no" else "leaves", m.group(1), level))
    decided = [(d["step"], d["action"], d.get("term"), d["level"]) for d in results["decisions"]]
    if printed != decided:
        fail(where, f"decisions: JSON {decided}, report {printed}")


def main():
    batch, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with open(os.path.join(source, "docs", "kolpex-batch-output.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    validator = jsonschema.Draft202012Validator(schema)
    checked = 0
    with tempfile.TemporaryDirectory() as scratch:
        # Some analyses write files beside their analysis file and refuse to replace them (plans,
        # charts): each format runs on a copy of its own.
        examples = os.path.join(scratch, "json")
        text_examples = os.path.join(scratch, "text")
        for copy in (examples, text_examples):
            shutil.copytree(os.path.join(source, "examples"), copy)
            shutil.copytree(os.path.join(source, "tests", "batch_json", "casos"), os.path.join(copy, "casos"))
        for root, _, files in sorted(os.walk(examples)):
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                path = os.path.join(root, name)
                where = os.path.relpath(path, examples)
                text_status, report, _ = run(batch, os.path.join(text_examples, where), "text")
                status, out, err = run(batch, path, "json")
                with open(path, encoding="utf-8") as f:
                    command = json.load(f).get("analysis")
                if command in WITHOUT_JSON:
                    if status != 2 or out or "ainda não tem saída JSON" not in err:
                        fail(where, f"{command} has no JSON form: expected the refusal, got exit {status}")
                    checked += 1
                    continue
                if status != text_status:
                    fail(where, f"exit {status} with --format json, {text_status} with text: {err.strip()}")
                    continue
                if status == 2:
                    # Refused before running (a build without Qt draws no PNG, for one): nothing on
                    # standard output in either format.
                    if out:
                        fail(where, "exit 2 with output on standard output")
                    checked += 1
                    continue
                try:
                    document = json.loads(out)
                except json.JSONDecodeError as e:
                    fail(where, f"not JSON: {e}")
                    continue
                for error in validator.iter_errors(document):
                    fail(where, f"schema: {error.message} at {list(error.absolute_path)}")
                if document.get("status") != ("ran" if status == 0 else "refused"):
                    fail(where, f"status {document.get('status')!r} with exit {status}")
                if document.get("analysis") == "anava":
                    compare_anava(where, report, document["results"])
                elif document.get("analysis") == "estimacao":
                    compare_estimacao(where, report, document["results"])
                elif document.get("analysis") == "hipoteses":
                    compare_hipoteses(where, report, document["results"])
                elif document.get("analysis") == "descritiva" and status == 0:
                    compare_descritiva(where, report, document["results"])
                elif document.get("analysis") == "regressao":
                    compare_fits(where, report, document["results"]["fits"])
                elif document.get("analysis") == "selecao":
                    compare_selecao(where, report, document["results"])
                elif document.get("analysis") == "amostra" and status == 0:
                    compare_amostra(where, report, document["results"])
                checked += 1
    for f in failures:
        print(f)
    print(f"{checked} analysis files checked, {len(failures)} problems")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
