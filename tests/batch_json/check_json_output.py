#!/usr/bin/env python3
"""Checks kolpex-batch --format json against its schema and against the report.

For every analysis file under examples/, the JSON output must validate against
docs/kolpex-batch-output.schema.json and report the same outcome as the text run. The interval
limits of "estimacao" and the statistics, probabilities and rejection limits of "hipoteses" must
round to the report's printed ones. For the "anava"
examples, every number the report prints in its analysis-of-variance tables (main and breakdown),
CV, general mean, number of observations, and in each test of means (DMS or SNK critical
differences, standard error, replication, means and their groups) must equal the JSON value
rounded to the digits the report shows: |json - printed| <= half a unit of the printed last digit.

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
    # The residual checks ("diagnostics": true) follow the analyses and have no JSON form.
    for k, line in enumerate(lines):
        if line.strip() == "DIAGNÓSTICO DOS RESÍDUOS":
            lines = lines[:k]
            break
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
        shutil.copytree(os.path.join(source, "examples"), examples)
        shutil.copytree(os.path.join(source, "examples"), text_examples)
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
                checked += 1
    for f in failures:
        print(f)
    print(f"{checked} analysis files checked, {len(failures)} problems")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
