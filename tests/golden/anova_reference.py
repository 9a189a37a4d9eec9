#!/usr/bin/env python3
"""Independent reference for the analysis-of-variance golden reports.

Recomputes, without any of the program's code, the report that `kolpex-batch` must print for an
analysis file and its data (the CSV beside the expected report):

- sums of squares from the definitions (cell totals, inclusion and exclusion over factor subsets,
  nested terms within the blocks of their nesting factors, residual by difference), in decimal
  arithmetic with 50 significant digits, so no rounding of the program's kind can creep in;
- F and Pr>Fc from a separate transcription of the system's F distribution functions (the incomplete
  beta series with Soper's reduction, the Peizer-Pratt approximation from F = 100 on, Hill's t and
  Hart's normal), in double precision;
- the report layout and number formats from their written rules.

It also prints the margin of every rounded figure to its rounding boundary, so a figure that the
program's extended arithmetic could round the other way is noticed. The values were further checked
against R's aov (see NOTAS.md of each case).

Usage: anova_reference.py ANALISE.json DADOS.csv > esperado.txt
"""
import csv
import json
import math
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext

getcontext().prec = 50
D = Decimal
RULE = "-" * 80
WARN = []


# ---- data ---------------------------------------------------------------------------------------

def read_table(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    names, body = rows[0], rows[1:]
    numeric = []
    for j in range(len(names)):
        ok = True
        for r in body:
            if r[j] == "":
                continue
            try:
                float(r[j])
            except ValueError:
                ok = False
        numeric.append(ok)
    cols = {}
    for j, n in enumerate(names):
        vals = []
        for r in body:
            cell = r[j]
            if cell == "" or (not numeric[j] and cell.strip() == ""):
                vals.append(None)
            elif numeric[j]:
                vals.append(D(float(cell)))  # exactly the double the table stores
            else:
                vals.append(cell)
        cols[n] = vals
    return names, cols, len(body)


# ---- model language -----------------------------------------------------------------------------

def line_type(text):
    if "erro=" in text:
        return 4
    if "(" in text:
        return 3
    if "*" in text:
        return 2
    return 1


def term(text, t):
    return text[5:] if t == 4 else text


def pieces(s):
    out, cur = [], ""
    for ch in s:
        if ch in "()*":
            out.append(cur)
            cur = ""
        else:
            cur += ch
    if not (cur == "" and s.endswith(")")):
        out.append(cur)
    return out


def once(names):
    out = []
    for n in names:
        if n and n not in out:
            out.append(n)
    return out


def shape(text, t):
    s = term(text, t)
    if "(" in s:
        return 3
    if "*" in s:
        return 2
    return 1


def nested_split(s):
    before, after = s.split("(", 1)
    return once(pieces(before)), once(pieces(after))


# ---- sums of squares, from the definitions --------------------------------------------------------

def cell_totals(rows, y, cols, factors):
    cells = {}
    for i in rows:
        key = tuple(cols[f][i] for f in factors)
        n, t = cells.get(key, (0, D(0)))
        cells[key] = (n + 1, t + y[i])
    return cells


def ssc(rows, y, cols, factors):
    """Sum over cells of T²/n minus G²/N, and the number of cells."""
    cells = cell_totals(rows, y, cols, factors)
    g = sum((t for _, t in cells.values()), D(0))
    n = len(rows)
    return sum((t * t / c for c, t in cells.values()), D(0)) - g * g / n, len(cells)


def subsets(k, u):
    def rec(start, acc):
        if len(acc) == u:
            yield list(acc)
            return
        for i in range(start, k):
            yield from rec(i + 1, acc + [i])
    yield from rec(0, [])


def within_blocks(rows, y, cols, nesting, cellf):
    blocks = {}
    for i in rows:
        blocks.setdefault(tuple(cols[f][i] for f in nesting), []).append(i)
    ss, df = D(0), 0
    for members in blocks.values():
        cells = cell_totals(members, y, cols, cellf)
        gb = sum((t for _, t in cells.values()), D(0))
        ss += sum((t * t / c for c, t in cells.values()), D(0)) - gb * gb / len(members)
        df += len(cells) - 1
    return ss, df


def line_ss(text, t, rows, y, cols):
    sh = shape(text, t)
    s = term(text, t)
    if sh == 3:
        q, p = nested_split(s)
        ss, df = within_blocks(rows, y, cols, p, q)
        sign = -1
        for u in range(len(q) - 1, 0, -1):
            for pos in subsets(len(q), u):
                w, d = within_blocks(rows, y, cols, p, [q[i] for i in pos])
                ss += sign * w
                df += sign * d
            sign = -sign
        return ss, df
    f = once(pieces(s))
    ss, c = ssc(rows, y, cols, f)
    df = c - 1
    sign = -1
    for u in range(len(f) - 1, 0, -1):
        for pos in subsets(len(f), u):
            s2, c2 = ssc(rows, y, cols, [f[i] for i in pos])
            ss += sign * s2
            df += sign * (c2 - 1)
        sign = -sign
    return ss, df


# ---- the system's F distribution, transcribed ---------------------------------------------------

def normal_cdf(x):
    a = abs(x)
    if a > 37:
        return 1.0 if x > 0 else 0.0
    e = math.exp(-a * a / 2)
    if a < 7.071:
        num = ((((((0.03526249659989109 * a + 0.7003830644436881) * a + 6.37396220353165) * a
                 + 33.912866078383) * a + 112.0792914978709) * a + 221.2135961699311) * a
               + 220.2068679123761)
        den = (((((((0.08838834764831844 * a + 1.755667163182642) * a + 16.06417757920695) * a
                   + 86.78073220294608) * a + 296.5642487796737) * a + 637.3336333788311) * a
                + 793.8265125199484) * a + 440.4137358247522)
        tail = e * num / den
    else:
        tail = e / 2.506628274631 / (a + 1 / (a + 2 / (a + 3 / (a + 4 / (a + 0.65)))))
    return 1 - tail if x >= 0 else tail


def student_t_cdf(df, t):
    if df == 1:
        return math.atan(t) / math.pi + 0.5
    if df == 2:
        return t * 0.5 / math.sqrt(t * t + 2) + 0.5
    if df == 3:
        return (math.atan(t / 1.7320508076) + t * 1.7320508076 / (t * t + 3)) / math.pi + 0.5
    if df == 4:
        return t * 0.5 * (1 + 2 / (t * t + 4)) / math.sqrt(t * t + 4) + 0.5
    n = df
    c = t * t / n
    b = n - 0.5
    if c < 0.04:
        z = b * c * (1 + c * (c * (1 - 0.75 * c) / 3 - 0.5))
    else:
        z = b * math.log(1 + c)
    bb = 48 * b * b
    w = math.sqrt(z) * ((z - (((0.4 * z + 3.3) * z + 24) * z + 85.5) / (0.8 * z * z + 100 + bb) + 3) / bb + 1)
    return normal_cdf(w) if t >= 0 else 1 - normal_cdf(w)


def pp_g(x):
    if x < 1e-9:
        return 1.0
    if abs(1 - x) < 0.001:
        return 0.0
    return (1 - x * x + 2 * x * math.log(x)) / (1 - x) ** 2


def f_cdf_pp(m, n, f):
    if f <= 0:
        f = 1e-11
    if m == 1:
        return 2 * student_t_cdf(n, math.sqrt(f)) - 1
    if n == 1:
        return 2 - 2 * student_t_cdf(m, math.sqrt(1 / f))
    g = n / (m * f + n)
    l = 1 - g
    d = (n - 1) / 2
    e = (m + n - 2) / 2
    z = (d + 1 / 6 - g * (e + 1 / 3) + 0.04 * (l / n - g / m + (l + 0.5) / (m + n))) * math.sqrt(
        (1 + l * pp_g(d / (e * g)) + g * pp_g(((m - 1) / 2) / (e * l))) / ((e + 1 / 6) * g * l))
    return normal_cdf(z)


def stirling(w):
    return (1 / (12 * w)) * (1 - (1 / w) * (1 / 30 - (1 / w) * (1 / 105 - 1 / (140 * w))))


def log_gamma(x):
    if x > 1:
        return (x - 0.5) * math.log(x) - x + math.log(2.5066282746310005025) + x * stirling(x * x)
    if x == 0.5:
        return math.log(1.77246)
    return 0.0


def beta_series(xx, pp, qq, beta):
    cx = 1 - xx
    psq = pp + qq
    term_, ai, s = 1.0, 1.0, 1.0
    ns = int(qq + cx * psq)
    rx = xx / cx
    temp = qq - ai
    if ns == 0:
        rx = xx
    while True:
        term_ = term_ * temp * rx / (pp + ai)
        s += term_
        ai += 1
        ns -= 1
        if ns >= 0:
            temp = qq - ai
            if ns == 0:
                rx = xx
        else:
            temp = psq
            psq += 1
        if abs(term_) < 5e-6 and abs(term_) < 5e-6 * s:
            break
    return s * math.exp(pp * math.log(xx) + (qq - 1) * math.log(cx) - beta) / pp


def f_cdf(m, n, f):
    if f < 1e-8:
        f = 1e-5
    if m == 1 or n == 1:
        return f_cdf_pp(m, n, f)
    x = n / (m * f + n)
    p, q = n / 2, m / 2
    beta = log_gamma(m / 2) + log_gamma(n / 2) - log_gamma((m + n) / 2)
    if p < (p + q) * x:
        r = 1 - beta_series(x, p, q, beta)
    else:
        r = beta_series(1 - x, q, p, beta)
    return min(max(r, 0.0), 1.0)


def probability(dfl, dfe, f):
    if dfe < 1 or dfl < 1:
        return 1e-6
    f = float(f)
    if not f > 0:
        f = 1e-11
    pr = 1 - (f_cdf_pp(dfl, dfe, f) if f >= 100 else f_cdf(dfl, dfe, f))
    if pr != pr or pr < 0:
        return 1e-6
    return pr


# ---- number formats, from their rules -------------------------------------------------------------

def note_margin(x, quantum, what):
    """Warn when x lies within 1e-12 (relative) of a rounding boundary of the given quantum."""
    x = D(x)
    if x == 0:
        return
    frac = (abs(x) / quantum) % 1
    dist = abs(frac - D("0.5")) * quantum
    if dist <= abs(x) * D("1e-12"):
        WARN.append(f"{what}: {x} is at a rounding boundary")


def fixed(x, w, d):
    x = D(x)
    q = D(1).scaleb(-d)
    note_margin(x, q, f"Fixed({w},{d})")
    r = x.quantize(q, rounding=ROUND_HALF_UP)
    if r == 0:
        r = abs(r)
    s = f"{r:f}"
    return s.rjust(w)


def sci(x, w):
    x = D(x)
    sig = min(max(w - 8, 2), 18)
    if x == 0:
        return " " + "0." + "0" * (sig - 1) + "E+0000"
    e = x.copy_abs().adjusted()
    q = D(1).scaleb(e - sig + 1)
    note_margin(x, q, f"Sci({w})")
    r = x.copy_abs().quantize(q, rounding=ROUND_HALF_UP)
    if r.adjusted() > e:
        e = r.adjusted()
        r = x.copy_abs().quantize(D(1).scaleb(e - sig + 1), rounding=ROUND_HALF_UP)
    digits = str(r.scaleb(-(e - sig + 1)).to_integral_value())
    sign = "-" if x < 0 else " "
    return f"{sign}{digits[0]}.{digits[1:]}E{'-' if e < 0 else '+'}{abs(e):04d}"


def int_(n, w):
    return str(n).rjust(w)


# ---- the report -----------------------------------------------------------------------------------

LABELS = {0: "Variável sem transformação ( Y )", 1: "Raiz quadrada - SQRT ( Y )",
          2: "Raiz quadrada de Y + 0.5 - SQRT ( Y + 0.5 )", 3: "Raiz quadrada de Y + 1.0 - SQRT ( Y + 1.0 )",
          4: "Logarítmo base 10 de Y  - Log10 ( Y )", 5: "Logarítmo neperiano de Y  - Ln( Y )"}
CODES = {"sqrt": 1, "sqrt+0.5": 2, "sqrt+1": 3, "log10": 4, "ln": 5}


def transform(code, v):
    if code == 0:
        return v
    if code == 1:
        return v.sqrt() if v >= 0 else None
    if code == 2:
        return (v + D("0.5")).sqrt() if v + D("0.5") >= 0 else None
    if code == 3:
        return (v + 1).sqrt() if v + 1 >= 0 else None
    if code == 4:
        return v.log10() if v > 0 else None
    if code == 5:
        return v.ln() if v > 0 else None


def table_text(lines, types, error_count, results, totals, name, code):
    t = RULE + "\r\n\r\n" + " Variável analisada: " + name + "\r\n\r\n"
    t += " Opção de transformação: " + LABELS[code] + "\r\n\r\n" + RULE + "\r\n\r\n\r\n"
    t += "                     TABELA DE ANÁLISE DE VARIÂNCIA" + "\r\n\r\n\r\n" + RULE + "\r\n"
    t += ("FV                  " + " " + "  GL" + " " + "                SQ" + " " + "               QM" + " "
          + "        Fc" + " " + " Pr>Fc" + "\r\n" + RULE + "\r\n")
    cut, ordinal = False, 0
    for text, ty, r in zip(lines, types, results):
        if ty == 4:
            ordinal += 1
            label = "erro  " if error_count < 2 else f"erro {ordinal}"
        elif len(text) <= 20:
            label = text
        else:
            label, cut = text[:20], True
        df, ss, ms, f, pr = r
        t += label.ljust(20) + " " + int_(df, 4)
        t += " " + (sci(ss, 18) if ss > D("1e9") or ss < D("1e-6") else fixed(ss, 18, 6))
        t += " " + (sci(ms, 17) if ms > D("1e9") or ms < D("1e-6") else fixed(ms, 17, 6))
        if ty != 4:
            t += " " + (sci(f, 10) if f > 10000000 else fixed(f, 10, 3))
            t += " " + fixed(D(repr(pr)), 5, 4)
        t += "\r\n"
    tdf, tss, cvs, mean, n = totals
    t += RULE + "\r\n" + "Total corrigido     " + " " + int_(tdf, 4) + " "
    t += (sci(tss, 18) if tss > D("1e9") else fixed(tss, 18, 6)) + "\r\n" + RULE + "\r\n"
    for e, cv in enumerate(cvs, 1):
        t += ("CV  (%) = " if error_count < 2 else f"CV {e} (%) = ") + fixed(cv, 18, 2) + "\r\n"
    t += "Média geral: " + fixed(mean, 18, 7) + "      Número de observações: " + fixed(D(n), 12, 0) + "\r\n"
    t += RULE + "\r\n\r\n"
    if cut:
        t += "Obs. Codificações usadas para as FV do quadro de ANAVA" + "\r\n" + RULE + "\r\n"
        for k, text in enumerate(lines, 1):
            t += f"{k}: {text}\r\n"
        t += RULE + "\r\n\r\n\r\n\r\n"
    return t + "\r\n\r\n\r\n"


def analyse(request, cols, nrows):
    typed = request["model"]
    lines = typed + ["Fim"]
    types = [line_type(x) for x in typed] + [4]
    error_count = 1 + sum(1 for x in typed if "erro=" in x)
    factors = once([f for x, ty in zip(typed, types) for f in pieces(term(x, ty))])
    out = "Arquivo analisado:\r\n\r\n" + request["table"] + "\r\n\r\n"
    messages = []
    for resp in request["responses"]:
        codes = [0] + [CODES[c] if isinstance(c, str) else c for c in resp.get("transformations", [])]
        for code in codes:
            rows = [i for i in range(nrows)
                    if cols[resp["name"]][i] is not None and all(cols[f][i] is not None for f in factors)]
            y = {}
            bad = False
            for i in rows:
                v = transform(code, cols[resp["name"]][i])
                if v is None:
                    bad = True
                    break
                y[i] = v
            if bad:
                messages.append("warning: Operação ilegal na variável resposta Escolha uma opção de "
                                "transformação adequada para os seus dados")
                continue
            n = len(rows)
            g = sum((y[i] for i in rows), D(0))
            tss = sum((y[i] * y[i] for i in rows), D(0)) - g * g / n
            results = []
            for text, ty in zip(typed, types):
                ss, df = line_ss(text, ty, rows, y, cols)
                results.append([df, ss, ss / df if df > 0 else D(0), None, None])
            rdf = n - 1 - sum(r[0] for r in results)
            rss = tss - sum((r[1] for r in results), D(0))
            results.append([rdf, rss, rss / rdf if rdf > 0 else D(0), None, None])
            for j, ty in enumerate(types):
                if ty == 4:
                    continue
                e = next(k for k in range(j, len(types)) if types[k] == 4)
                mse = results[e][2]
                f = results[j][2] / mse if mse > 0 else D(999999999)
                results[j][3] = f
                results[j][4] = probability(results[j][0], results[e][0], f)
            mean = g / n
            cvs = [D(100) * results[k][2].sqrt() / mean if results[k][2] > 0 and mean != 0 else D(0)
                   for k, ty in enumerate(types) if ty == 4]
            out += table_text(lines, types, error_count, results, (n - 1, tss, cvs, mean, n), resp["name"], code)
    return out, messages


def main():
    request = json.load(open(sys.argv[1], encoding="utf-8"))
    _, cols, nrows = read_table(sys.argv[2])
    text, messages = analyse(request, cols, nrows)
    sys.stdout.buffer.write(text.encode("utf-8"))
    if len(sys.argv) > 3:
        with open(sys.argv[3], "w", encoding="utf-8") as f:
            f.write("".join(m + "\n" for m in messages))
    for w in WARN:
        print("ATENÇÃO:", w, file=sys.stderr)


if __name__ == "__main__":
    main()
