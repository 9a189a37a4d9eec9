#!/usr/bin/env python3
"""Writes the expected reports of the descriptive-statistics and Shapiro-Wilk golden cases.

Every number is computed from the data with mpmath at 50 significant digits from the textbook
definitions (two-pass central moments, exact binomial sums, the regularized incomplete beta for the
t distribution, erf for the normal), never by the program's code; AS R94 is written out again from
its publication. Only the places where the documented rules depend on the rounding of extended
(64-bit mantissa) arithmetic are emulated at that precision: the percentile positions k * (1/K) * n
and the class limits. The layouts are written from the report rules.

    python3 tests/golden/descriptive_reference.py tests/golden/<case>/analise.json > esperado.txt

Numbers that lie within 1e-16 (relative) plus 1e-15 of a rounding boundary of their printed precision
are listed on standard error: the program's results carry errors of that order (extended sums, its
normal and gamma approximations), so such a figure would not be a sound reference.
"""
import csv
import json
import os
import sys

from mpmath import mp, mpf, sqrt, log, exp, gamma, ncdf, erfinv, betainc, asin, floor, pi

mp.dps = 50
WARN = []
RULE = "-" * 80
NL = "\r\n"

# ---- data ------------------------------------------------------------------------------------------


def read_table(path):
    """Columns of a CSV file with a header line: numbers (None for an empty cell) or texts."""
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    head, body = rows[0], rows[1:]
    cols = {}
    for c, name in enumerate(head):
        cells = [r[c].strip() for r in body]
        try:
            cols[name] = [None if v == "" else float(v) for v in cells]
        except ValueError:
            cols[name] = [None if v == "" else v for v in cells]
    return head, cols


def is_text(column):
    return any(isinstance(v, str) for v in column)


def ext(x):
    """x rounded to the 64-bit mantissa of an extended real."""
    with mp.workprec(64):
        return +mpf(x)


# ---- number formats -------------------------------------------------------------------------------


def margin(x, d, what):
    x = mpf(x)
    if x == 0:
        return
    q = mpf(10) ** (-d)
    frac = (abs(x) / q) % 1
    if frac < mpf("1e-30"):  # exact at this precision
        return
    if abs(frac - mpf("0.5")) * q <= abs(x) * mpf("1e-16") + mpf("1e-15"):
        WARN.append(f"{what}: {mp.nstr(x, 30)} is at a rounding boundary of {d} decimals")


def fixed(x, w, d):
    """Rounded half away from zero to d decimals, right-aligned in w (wider when it does not fit)."""
    x = mpf(x)
    margin(x, d, f"fixed({w},{d})")
    scaled = abs(x) * mpf(10) ** d
    n = int(floor(scaled + mpf("0.5")))
    digits = str(n).rjust(d + 1, "0")
    text = digits if d == 0 else digits[:-d] + "." + digits[-d:]
    if x < 0 and n != 0:
        text = "-" + text
    return text.rjust(w)


def integer(n, w):
    return str(int(n)).rjust(w)


def general(v):
    """Shortest decimal form of a level value (the data here are short decimals)."""
    s = repr(float(v))
    return s[:-2] if s.endswith(".0") else s


def round_even(x):
    x = mpf(x)
    f = floor(x)
    r = x - f
    if r > mpf("0.5") or (r == mpf("0.5") and int(f) % 2 == 1):
        return int(f) + 1
    return int(f)


# ---- distributions, from their definitions --------------------------------------------------------


def t_cdf(nu, t):
    t = mpf(t)
    tail = betainc(mpf(nu) / 2, mpf("0.5"), 0, nu / (nu + t * t), regularized=True) / 2
    return 1 - tail if t >= 0 else tail


def t_quantile(nu, p):
    return mp.findroot(lambda t: t_cdf(nu, t) - p, mpf(2))


def binom_cdf(n, k):
    if k < 0:
        return mpf(0)
    return sum(mp.binomial(n, i) for i in range(0, int(k) + 1)) / mpf(2) ** n


def qnorm(p):
    return sqrt(2) * erfinv(2 * mpf(p) - 1)


# ---- summary statistics ---------------------------------------------------------------------------


def summary(x):
    n = len(x)
    s = {"n": n, "min": x[0], "max": x[-1], "R": x[-1] - x[0], "S1": sum(x), "S2": sum(v * v for v in x)}
    mean = s["S1"] / n
    s["mean"] = mean
    for k in (2, 3, 4):
        s[f"M{k}"] = sum((v - mean) ** k for v in x)
    s["positive"] = x[0] > 0
    if s["positive"]:
        s["H"] = n / sum(1 / v for v in x)
        s["G"] = exp(sum(log(v) for v in x) / n)
    if n > 1:
        s["var"] = s["M2"] / (n - 1)
        s["sd"] = sqrt(s["var"])
    else:
        s["var"] = s["sd"] = mpf(0)
    return s


def summary_report(s, d):
    n = s["n"]
    out = [RULE, NL, NL, "      Estatísticas  descritivas básicas ", NL, NL, RULE, NL, NL]

    def line(label, v):
        out.extend([label, " ", fixed(v, 30, d), NL])

    out.extend(["n:                            ", " ", integer(n, 30), NL])
    line("média aritmética amostral:    ", s["mean"])
    if s["positive"]:
        line("média harmônica amostral:     ", s["H"])
        line("média geométrica amostral:    ", s["G"])
    if n > 1:
        sd = s["sd"]
        q = sqrt(mpf(n - 1) / 2) * gamma(mpf(n - 1) / 2) / gamma(mpf(n) / 2)
        line("variância:                    ", s["var"])
        line("desvio padrão:                ", sd)
        line("desvio padrão não viesado:    ", q * sd)
        line("coeficiente de variação(em %):", 0 if s["mean"] == 0 else 100 * sd / s["mean"])
        line("erro padrão da média:         ", sd / sqrt(n))
    line("soma total:                   ", s["S1"])
    line("soma de quadrados não corrig.:", s["S2"])
    line("soma de quadrados corrigida:  ", s["M2"] if n > 1 else 0)
    line("amplitude total (A ou R):     ", s["R"])
    line("mínimo:                       ", s["min"])
    line("máximo:                       ", s["max"])
    if n > 1:
        line("amplitude estudentizada (W):  ", s["R"] / s["sd"] if s["sd"] > 0 else s["R"])
    out.extend([RULE, NL])
    for t in ("Obs. O Desvio padrão não viesado é obtido por: Sc = Q * S, em que Q é dado",
              "     por: Q = [(n-1)/2]^0.5 * G[(n-1)/2]/G[n/2] * S; sendo G(a)  a  função",
              "     gama do argumento a!"):
        out.extend([t, NL])
    out.extend([RULE, NL, NL, NL])
    if n <= 1:
        return "".join(out)
    out.extend(["                Estatísticas da natureza da distribuição    ", NL, RULE, NL, NL])
    m2, m3, m4 = s["M2"], s["M3"], s["M4"]
    b1 = (m3 / n) / (m2 / n) ** mpf("1.5") if m2 != 0 else mpf(0)
    b2 = (m4 / n) / (m2 / n) ** 2 if m2 != 0 else mpf(0)
    g1 = sqrt(mpf(n * (n - 1))) * b1 / (n - 2) if n >= 3 else None
    g2 = ((n + 1) * b2 - 3 * (n - 1)) * (n - 1) / ((n - 2) * (n - 3)) if n >= 4 else None
    place = "                             ."
    ok = s["var"] > 0
    for label, v in (("Coef. de Assimetria - Estimador beta:  ", b1), ("Coef. de Assimetria - Estimador gama:  ", g1),
                     ("Coef. de curtose    - Estimador beta:  ", b2), ("Coef. de curtose    - Estimador gama:  ", g2)):
        out.extend([label, " ", fixed(v, 30, d) if ok and v is not None else place, NL])
    line("Momento de ordem 3 centrado na média:  ", m3 / (n - 1))
    line("Momento de ordem 4 centrado na média:  ", m4 / (n - 1))
    out.extend([RULE, NL, NL])
    for t in ("Nota: Os estimadores beta de assimetria e curtose têm como referências",
              "      os valores 0 (para o coef. de assimetria) e 3 para o de curtose!",
              "      Já os estimadores gama têm como referência o valor 0 (zero)!    ",
              "      Os momentos foram dividos por (n-1) e não por n!"):
        out.extend([t, NL])
    out.extend([RULE, NL, NL])
    return "".join(out)


# ---- percentiles ----------------------------------------------------------------------------------


def percentile(x, method, p):
    """The five definitions, positions formed in extended arithmetic as the rules state."""
    n = len(x)
    X = lambda i: x[i - 1]
    t = ext(ext(n + 1) * p) if method == 4 else ext(n * p)
    j = int(floor(t))
    g = t - j
    if method == 1:
        return X(1) if j == 0 else (1 - g) * X(j) + g * X(j + 1)
    if method == 2:
        if abs(g - mpf("0.5")) <= mpf("1e-8"):
            if j % 2 == 1:
                return X(j + 1)
            return X(j) if j >= 2 else X(1)
        c = int(floor(t + mpf("0.5")))
        return X(1) if c == 0 else X(c)
    if method == 3:
        if abs(g) <= mpf("1e-8"):
            return X(1) if j == 0 else X(j)
        return X(j + 1)
    if method == 4:
        if j == 0:
            return X(1)
        if j < n:
            return (1 - g) * X(j) + g * X(j + 1)
        return X(n)
    if abs(g) <= mpf("1e-8"):
        return X(1) if j == 0 else mpf("0.5") * X(j) + mpf("0.5") * X(j + 1)
    return X(j + 1)


def percentiles_report(x, method, K, d):
    out = [RULE, NL, NL, "      Cálculo dos percentis ", NL, NL, RULE, NL, NL, f"Método {method}", NL, RULE, NL, NL,
           "      Percentis (%)", " ", "         Estimativa", NL, RULE, NL, NL]
    step = ext(mpf(1) / K)
    for k in range(1, K + 1):
        p = ext(k * step)
        if abs(p - 1) < mpf("1e-8"):
            p = ext("0.9999999")
        out.extend([fixed(100 * p, 20, 4), " ", fixed(percentile(x, method, p), 20, d), NL])
    out.extend([RULE, NL, NL])
    return "".join(out)


# ---- AS R94 ---------------------------------------------------------------------------------------

C1 = ["0", "0.221157", "-0.147981", "-2.071190", "4.434685", "-2.706056"]
C2 = ["0", "0.042981", "-0.293762", "-1.752461", "5.682633", "-3.582633"]
C3 = ["0.5440", "-0.39978", "0.025054", "-6.714e-4"]
C4 = ["1.3822", "-0.77857", "0.062767", "-0.0020322"]
C5 = ["-1.5861", "-0.31082", "-0.083751", "0.0038915"]
C6 = ["-0.4803", "-0.082676", "0.0030302"]
G = ["-2.273", "0.459"]


def poly(c, x):
    return sum(mpf(ci) * mpf(x) ** i for i, ci in enumerate(c))


def sw_coefficients(n):
    """a(1..n/2), positive, for the largest observations downwards."""
    h = n // 2
    if n < 3:
        return [mpf(0)] * h
    if n == 3:
        return [mpf("0.707106781")]
    m = [-qnorm((i - mpf("0.375")) / (n + mpf("0.25"))) for i in range(1, h + 1)]
    summ2 = 2 * sum(v * v for v in m)
    rsn = 1 / sqrt(n)
    a = [None] * h
    a[0] = poly(C1, rsn) + m[0] / sqrt(summ2)
    if n > 5:
        a[1] = poly(C2, rsn) + m[1] / sqrt(summ2)
        fac = sqrt((summ2 - 2 * m[0] ** 2 - 2 * m[1] ** 2) / (1 - 2 * a[0] ** 2 - 2 * a[1] ** 2))
        first = 2
    else:
        fac = sqrt((summ2 - 2 * m[0] ** 2) / (1 - 2 * a[0] ** 2))
        first = 1
    for i in range(first, h):
        a[i] = m[i] / fac
    return a


def sw_significance(n, w):
    if n == 3:
        return mpf("1.909859") * (asin(sqrt(w)) - mpf("1.047198"))
    y = log(1 - w)
    if n > 11:
        mu, sigma = poly(C5, log(n)), exp(poly(C6, log(n)))
    else:
        gm = poly(G, n)
        if y >= gm:
            return mpf("1e-19")
        y = -log(gm - y)
        mu, sigma = poly(C3, n), exp(poly(C4, n))
    return 1 - ncdf((y - mu) / sigma)


def sw_test(x):
    """W and its probability; (1, 1) where the routine stops (fewer than 3 values, zero range)."""
    n = len(x)
    if n < 3 or x[-1] - x[0] < mpf("1e-19"):
        return mpf(1), mpf(1)
    a = sw_coefficients(n)
    full = [-v for v in a] + ([mpf(0)] if n % 2 else []) + list(reversed(a))
    xm, am = sum(x) / n, sum(full) / n
    sxy = sum((ai - am) * (xi - xm) for ai, xi in zip(full, x))
    sxx = sum((xi - xm) ** 2 for xi in x)
    saa = sum((ai - am) ** 2 for ai in full)
    w = sxy * sxy / (sxx * saa)
    return w, sw_significance(n, w)


# ---- normality ------------------------------------------------------------------------------------


def ks_probability(lam):
    """Q(lambda) summed term by term with its stopping rule."""
    total, previous, sign = mpf(0), mpf(0), 2
    for j in range(1, 1001):
        term = sign * exp(-2 * j * j * lam * lam)
        total += term
        if abs(term) <= mpf("1e-4") * previous or abs(term) <= mpf("1e-8") * total:
            return total
        sign = -sign
        previous = abs(term)
    return mpf(1)


def normality_report(x, s, d):
    n = len(x)
    out = [RULE, NL, NL, "      Teste de normalidade ", NL, NL, RULE, NL, NL]
    if 3 < n <= 5000:
        w, pw = sw_test(x)
        out.extend(["Shapiro-Wilk:       ", " ", "W = ", fixed(w, 21, d), " ", "pr<W = ", fixed(pw, 21, d), NL])
    else:
        out.extend([f"Shapiro-Wilk: não aplicado, exige de 4 a 5000 valores (n = {n})", NL])
    if n > 1:
        sigma = sqrt(s["var"]) if s["var"] > mpf("1e-11") else mpf(1)
        D = mpf(0)
        for i, v in enumerate(x, 1):
            F = ncdf((v - s["mean"]) / sigma)
            D = max(D, abs(mpf(i) / n - F), abs(mpf(i - 1) / n - F))
        lam = (sqrt(n) + mpf("0.12") + mpf("0.11") / sqrt(n)) * D
        out.extend(["Kolmogorov-Smirnov: ", " ", "D = ", fixed(D, 21, d), " ", "pr<D = ",
                    fixed(ks_probability(lam), 21, d), NL])
    else:
        out.extend([f"Kolmogorov-Smirnov: não aplicado, exige ao menos 2 valores (n = {n})", NL])
    for t in ("Obs. O teste de Kolmogorov-Smirnov deve ser visto com reserva para pequenos",
              "tamanhos de amostras - uma vez que a média e a variancia foram ", "estimados dos dados!"):
        out.extend([t, NL])
    out.extend([RULE, NL, NL])
    return "".join(out)


# ---- tests on the mean ----------------------------------------------------------------------------

TWO, GREATER, LESS = "bilateral", "maior", "menor"


def mean_tests_report(x, s, o, d):
    n, m0, alt, alpha = len(x), o["m0"], o["alternative"], o["alpha"]
    out = []
    if "t" in o["tests"]:
        out.extend([RULE, NL, NL, "      Teste de hipótese sobre a média populacional ", NL, NL, RULE, NL, NL])
        if n > 1:
            sd = s["sd"]
            tc = (s["mean"] - m0) / (sd / sqrt(n)) if sd > 0 else mpf("1e9")
            nu = n - 1
            if alt == TWO:
                p, h0, pl = 2 * (1 - t_cdf(nu, abs(tc))), " Teste para H0: Média populacional = ", " Pr > |tc| = "
            elif alt == GREATER:
                p, h0, pl = 1 - t_cdf(nu, tc), " Teste para H0: Média populacional <= ", " Pr > tc = "
            else:
                p, h0, pl = t_cdf(nu, tc), " Teste para H0: Média populacional >= ", " Pr < tc = "
            out.extend([" Teste de t de Student - pressuposição de normalidade é assumida!", NL, RULE, NL,
                        h0, fixed(m0, 25, d), NL, NL, " tc = ", fixed(tc, 25, d), "   ", pl, fixed(p, 20, d), NL, NL,
                        " Graus de liberdade = ", integer(nu, 20), NL, NL,
                        " t tabelado (quantil superior p/2 ou p)", NL, NL, " p = ", fixed(alpha, 20, d), NL, NL,
                        " t(p/2) = ", fixed(t_quantile(nu, 1 - alpha / 2), 25, d), NL, NL,
                        " t(p) = ", fixed(t_quantile(nu, 1 - alpha), 25, d), NL, NL, RULE, NL, NL])
        else:
            out.extend([f" Teste não aplicado: exige ao menos 2 valores (n = {n})", NL, NL])
    diffs = [v - m0 for v in x if abs(v - m0) > mpf("1e-10")]
    ne = len(diffs)
    nplus = sum(1 for v in diffs if v > mpf("1e-10"))
    nminus = ne - nplus
    head = [RULE, NL, NL, "      Teste de hipótese sobre a média (mediana) populacional ", NL, NL, RULE, NL, NL]
    if "sinal" in o["tests"]:
        out.extend(head)
        if ne > 1:
            if alt == TWO:
                k = min(nminus, nplus)
                p = 2 * min(binom_cdf(ne, k), mpf("0.5"))
                h0, pl = " Teste para H0: Média (mediana) populacional = ", " 2*Pr [S <= min(n+,n-)]  = "
            elif alt == GREATER:
                k = nplus
                p = 1 - binom_cdf(ne, nplus - 1) if nplus > 0 else mpf(1)
                h0, pl = " Teste para H0: Média (mediana) populacional <= ", " Pr [S >= s]             = "
            else:
                k = nplus
                p = binom_cdf(ne, nplus)
                h0, pl = " Teste para H0: Média (mediana) populacional >= ", " Pr [S <= s ]            = "
            out.extend([" Teste exato do sinal- pressuposição de simetria é assumida!", NL, RULE, NL,
                        h0, fixed(m0, 25, d), NL, NL, " (Sinais positivos (S=n+):   n+ = ", integer(k, 25), "   ", NL, NL,
                        pl, fixed(p, 20, d), NL, NL,
                        " Número de sinais efetivos nefet = (n+) + (n-) = ", integer(ne, 20), NL, NL, RULE, NL, NL])
        else:
            out.extend([f" Teste não aplicado: exige ao menos 2 valores diferentes de m0 (nefet = {ne})", NL, NL])
    if "wilcoxon" in o["tests"]:
        out.extend(head)
        if ne > 1:
            out.append(signed_rank(diffs, m0, alt, d))
        else:
            out.extend([f" Teste não aplicado: exige ao menos 2 valores diferentes de m0 (ne = {ne})", NL, NL])
    return "".join(out)


def signed_rank(diffs, m0, alt, d):
    ne = len(diffs)
    order = sorted(diffs, key=abs)
    ranks, C, i = [None] * ne, mpf(0), 0
    while i < ne:
        t = 1
        while i + t < ne and abs(abs(order[i + t]) - abs(order[i])) <= mpf("1e-10"):
            t += 1
        for k in range(i, i + t):
            ranks[k] = i + mpf(t + 1) / 2
        if t > 1:
            C += t ** 3 - t
        i += t
    tplus = sum(r for r, v in zip(ranks, order) if v > mpf("1e-10"))
    tminus = mpf(ne * (ne + 1)) / 2 - tplus
    mt = mpf(ne * (ne + 1)) / 4
    st = mpf(ne * (ne + 1) * (2 * ne + 1)) / 24
    vt = st - mpf("0.5") * C / 24
    delta = tplus - mt
    Q = lambda u: sqrt((ne * vt - u * u) / (ne - 1))
    F = lambda t: t_cdf(ne - 1, t)
    two_sided = lambda z: 2 * (1 - max(ncdf(z), 1 - ncdf(z)))
    if alt == TWO:
        zc, zu = (abs(delta) - mpf("0.5")) / sqrt(vt), abs(delta) / sqrt(vt)
        pzc, pzu = two_sided(zc), two_sided(zu)
        tcc, tcu = (abs(delta) - mpf("0.5")) / Q(abs(delta) - mpf("0.5")), abs(delta) / Q(delta)
        ptc, ptu = 2 * (1 - F(abs(tcc))), 2 * (1 - F(abs(tcu)))
        texts = ("Zc=(|T+ - Mt+|-0.5)/(Vt+)^0.5                     ",
                 "Vt+=[(ne(ne+1)(2ne+1)-0.5*Sum(f*f*f-f)]/24 em que:",
                 "ne: é o tamanho efetivo amostral, ou seja, número de X(j)<>m0",
                 "Zc = (|T+ - Mt+|-0.5)/(Vt+)^0.5 =               ", "Zc = (T+ - Mt+)/(Vt+)^0.5 =                     ",
                 "2*P(Z>|Zc|) = 2*Pr [T+ <= min(t+,t-)]  =        ",
                 "tc=(|T+ - Mt+|-0.5)/{[ne*Vt+-(|T+ - Mt+|-0.5)^2]/(ne-1)}^0.5",
                 "tc=(T+ - Mt+)/{[ne*Vt+-(T+ - Mt+)^2]/(ne-1)}^0.5",
                 "2*P(t>|tc|) = 2*Pr [T+ <= min(t+,t-)]  =        ")
        h0 = " Teste para H0: Média (mediana) populacional =  "
    elif alt == GREATER:
        u = tplus - mpf("0.5") - mt
        zc, zu = u / sqrt(vt), delta / sqrt(vt)
        pzc, pzu = 1 - ncdf(zc), 1 - ncdf(zu)
        tcc, tcu = u / Q(u), delta / Q(delta)
        ptc, ptu = 1 - F(tcc), 1 - F(tcu)
        texts = ("Zc=(T+ - 0.5 - Mt+)/(Vt+)^0.5                     ",
                 "Vt+=[(ne(ne+1)(2ne+1)-0.5*Sum(f*f*f-f)]/24 em que:",
                 "ne: é o tamanho efetivo amostral, ou seja, número de X(j)<>m0, para todo j",
                 "Zc = (T+ - 0.5 - Mt+)/(Vt+)^0.5 =               ", "Zc = (T+ - Mt+)/(Vt+)^0.5 =                     ",
                 "P(Z>Zc) = Pr [T+ >= t+]  =                      ",
                 "tc=(T+ - 0.5 - Mt+)/{[ne*Vt+ - (T+ - 0.5 - Mt+)^2]/(ne-1)}^0.5",
                 "tc=(T+ - Mt+)/{[ne*Vt+ - (T+ - Mt+)^2]/(ne-1)}^0.5",
                 "P(t>tc) = Pr [T+ >= t+]  =                      ")
        h0 = " Teste para H0: Média (mediana) populacional <= "
    else:
        u = tplus + mpf("0.5") - mt
        zc, zu = u / sqrt(vt), delta / sqrt(vt)
        pzc, pzu = ncdf(zc), ncdf(zu)
        tcc, tcu = u / Q(delta), delta / Q(delta)
        ptc, ptu = F(tcc), F(tcu)
        texts = ("Zc=(T+ + 0.5 - Mt+)/(Vt+)^0.5                     ",
                 "Vt+=[(ne(ne+1)(2ne+1) - 0.5*Sum(f*f*f-f)]/24 em que:",
                 "ne: é o tamanho efetivo amostral, ou seja, número de X(j)<>m0",
                 "Zc = (T+ + 0.5 - Mt+)/(Vt+)^0.5 =               ", "Zc = (T+ - Mt+)/(Vt+)^0.5 =                     ",
                 "P(Z<Zc) = Pr [T+ <= t+]  =                      ",
                 "tc=(T+ + 0.5 - Mt+)/{[ne*Vt+ - (T+ - Mt)^2]/(ne-1)}^0.5",
                 "tc = (T+ - Mt+)/{[ne*Vt+  -  (T+ - Mt+)^2]/(ne-1)}^0.5",
                 "P(t<tc) = Pr [T+ <= t+]  =                      ")
        h0 = " Teste para H0: Média (mediana) populacional >= "
    out = [" Teste do sinal com postos  de Wilcoxon - pressupõe simetria!", NL, RULE, NL, h0, fixed(m0, 25, d), NL, NL]

    def value(label, v, dd=d):
        out.extend([label, fixed(v, 25, dd), "   ", NL, NL])

    value("Soma dos postos com sinais positivos (T+): T+ = ", tplus)
    value("Soma dos postos com sinais negativos (T-): T- = ", tminus)
    value(" Média de T+ (Mt+):                             ", mt)
    value(" T+ - Mt+ =                                     ", delta)
    value("Variância de T+ não corrigida para empates(St+):", st)
    value("Variância de T+ corrigida para empates (Vt+):   ", vt)
    value("Correção de empates Sum(f*f*f-f):               ", C)
    value("Tamanho efetivo amostral:        ne =           ", ne, 0)
    out.extend([RULE, NL])
    for t in ("Aproximação normal  com correção de continuidade ", texts[0], texts[1],
              "f representa o número de empates e a soma extende-se por todos os grupos de empates", texts[2],
              "<>: \"significa diferente de\"       ", "Também é apresentado o teste sem correção de continuidade"):
        out.extend([t, NL])
    out.extend([RULE, "   ", NL, NL])
    value(texts[3], zc)
    value(texts[5], pzc)
    value(texts[4], zu)
    value(texts[5], pzu)
    out.extend([RULE, "   ", NL, "Aproximação t  com correção de continuidade (Iman, 1974)   ", NL, texts[6], NL])
    if alt == LESS:
        out.extend(["obs. Correção somente no numerador!!! ", NL])
    out.extend(["Também é apresentado o teste sem correção de continuidade", NL, texts[7], NL, NL, RULE, NL, NL])
    value("tc=                                             ", tcc)
    value(texts[8], ptc)
    value("Sem correção de continuidade!  tc =             ", tcu)
    value(texts[8], ptu)
    out.extend([NL, NL, RULE, NL, NL])
    return "".join(out)


# ---- frequency distribution -----------------------------------------------------------------------


def classes(x, k, c, first_lower):
    """Limits accumulated in extended arithmetic and the counts of LI <= x < LS."""
    lower, table = ext(first_lower), []
    for _ in range(k):
        upper = ext(lower + c)
        table.append([lower, upper, ext((lower + upper) / 2), 0])
        lower = upper
    for v in x:
        for row in table:
            for edge in row[:2]:
                if v != edge and abs(v - edge) <= abs(edge) * mpf("1e-15"):
                    WARN.append(f"value {v} next to a class limit {edge}")
            if row[0] <= v < row[1]:
                row[3] += 1
                break
    return table


def frequency_report(x, s, o, d):
    n, R = len(x), s["R"]
    rule = o["classes"]
    if rule == "empirico":
        k = round_even(5 * log(n, 10)) if n > 100 else round_even(sqrt(n))
        name = "Método empírico                    "
    elif rule == "scott":
        k = round_even(mpf(n) ** (mpf(1) / 3) * R / (mpf("3.49") * s["sd"])) + 1 if R > 0 else 1
        name = "Método de Scott (1974) - biometrics"
    else:
        k = round_even(mpf(rule))
        name = "Determinação empírica "
    if k < 1 or not R > 0:
        k = 1
    if k >= 2:
        c = ext(R / (k - 1))
    else:
        c = ext(mpf("2.1") * R) if R > 0 else ext(mpf("0.1") * x[0])
    table = classes(x, k, c, x[0] - c / 2)
    v = 0
    for i in range(1, k):
        if table[i][3] > table[v][3]:
            v = i
    mode = table[v][2]
    if 0 < v < k - 1:
        d1, d2 = table[v][3] - table[v - 1][3], table[v][3] - table[v + 1][3]
        if d1 + d2 > 0:
            mode = table[v][0] + c * mpf(d1) / (d1 + d2)
    out = [RULE, NL, NL, "      Distribuição de freqüências       ", NL, NL, RULE, NL, NL,
           "Número de classes:            ", " ", integer(k, 30), NL, name, NL,
           "Moda =                        ", " ", fixed(mode, 30, d), NL,
           "Obs. Em distribuições multimodais apenas uma moda é calculada!", NL,
           "amplitude de classe  (c)  =   ", " ", fixed(c, 30, d), NL]
    line88 = "-" * 88
    out.extend([line88, NL, "        Classes (i)                          Ponto médio X(i)       FO(i)         Fr(i)", NL,
                line88, NL])
    for lo, up, mid, fo in table:
        out.extend(["[", fixed(lo, 18, d), "; ", fixed(up, 18, d), ")", fixed(mid, 20, d), fixed(fo, 13, 0),
                    fixed(mpf(fo) / n, 15, d), NL])
    out.extend([line88, NL, NL])
    return "".join(out)


# ---- typed sample ---------------------------------------------------------------------------------


def typed_sample_report(texts):
    x = [mpf(float(t)) for t in texts]
    n = len(x)
    mean = sum(x) / n
    m2 = sum((v - mean) ** 2 for v in x)
    m3 = sum((v - mean) ** 3 for v in x)
    m4 = sum((v - mean) ** 4 for v in x)
    var = m2 / (n - 1)
    sd = sqrt(var)
    lo, hi = min(x), max(x)
    R = hi - lo
    if sd > 0:
        k = round_even(exp(log(n) / 3) * R / (mpf("3.49") * sd)) + 1
    else:
        k = 2
    k = min(k, 100)
    c = ext(R / (k - 1))
    if c == 0:
        k, c = 1, ext("0.01")
    table = classes(sorted(x), k, c, lo - c / 2)
    cum, median = 0, None
    for row in table:
        if median is None and cum <= mpf(n) / 2 < cum + row[3]:
            median = row[0] + (mpf(n) / 2 - cum) / row[3] * c
        cum += row[3]
    a = max(range(k), key=lambda i: (table[i][3], -i))
    fo = [row[3] for row in table]
    d1 = fo[a] - fo[a - 1] if a > 0 else fo[a]
    d2 = fo[a] - fo[a + 1] if a < k - 1 else fo[a]
    mode = table[a][0] + c * mpf(d1) / (d1 + d2)
    u79, u80 = "_" * 79, "_" * 80
    out = [u79, NL, "                Amostra original ", NL, u80, NL]
    for i in range(0, n, 4):
        out.extend(["".join(" " + fixed(v, 18, 8) for v in x[i:i + 4]), NL])
    out.extend([u80, NL, "              distribuição de frequências - Critério de Scott(1974)", NL, u80, NL,
                "             LI                  LS    Ponto Médio            FOi           Fri", NL, u80, NL])
    for lo_, up, mid, f in table:
        out.extend([fixed(lo_, 15, 5), " |---", fixed(up, 15, 5), fixed(mid, 15, 5), fixed(f, 15, 5),
                    fixed(mpf(f) / n, 15, 5), NL])
    out.extend([u80, NL, NL, NL, u80, NL, "      Estatísticas descritivas ", NL, u80, NL])
    skew = (m3 / n) / (m2 / n) ** mpf("1.5") if m2 != 0 else 0
    kurt = (m4 / n) / (m2 / n) ** 2 if m2 != 0 else 0
    values = [("n:                    ", None), ("Média:                ", mean), ("Variância:            ", var),
              ("Desvio padrão:        ", sd), ("Coeficiente variaçao: ", 100 * sd / mean if mean != 0 else 0),
              ("Erro padrão da média: ", sd / sqrt(n)), ("Coef. de assimetria:  ", skew),
              ("Coef. de Curtose:     ", kurt), ("Mínimo:               ", lo), ("Máximo:               ", hi),
              ("Amplitude total:      ", R), ("Mediana:              ", median), ("Moda:                 ", mode)]
    for label, v in values:
        out.extend([label, integer(n, 18) if v is None else fixed(v, 18, 6), NL])
    out.extend([u80, NL])
    return "".join(out)


# ---- Shapiro-Wilk commands ------------------------------------------------------------------------

AS_R94 = "Algoritmo usado: AS R94. T. Applied Statistic - Serie C (1995) vol.44, n4.\r\n\r\n\r\n\r\n"


def shapiro_samples(head, cols, names):
    out = ["Teste de normalidade W de Shapiro-Wilk e seu valor de significância. \r\n", AS_R94,
           "Variável                               n               W      Pr<W\r\n"]
    for name in head:
        if name not in names or is_text(cols[name]):
            continue
        x = sorted(mpf(v) for v in cols[name] if v is not None)
        out.extend([name[:30].ljust(31), " ", integer(len(x), 8), " "])
        # Where the routine stops the line says why, rather than W = 1 and Pr<W = 1.
        if len(x) < 3:
            out.extend(["W não calculado: menos de 3 valores", NL])
            continue
        if x[-1] - x[0] < mpf("1e-19"):
            out.extend(["W não calculado: todos os valores iguais", NL])
            continue
        w, pw = sw_test(x)
        out.extend([fixed(w, 15, 13), " ", fixed(pw, 9, 7), NL])
    out.append("\r\n\r\n\r\n\r\n")
    return "".join(out)


def shapiro_coefficients(n):
    out = ["Valores de ai da distribuição normal, que\r\nsão assintoticamente  proporcionais   as\r\n"
           "correspondentes estatísticas de    ordem\r\nesperadas da distribuição normal\r\n", AS_R94,
           "Observação (i)              a(i) \r\n"]
    a = sw_coefficients(n) + ([mpf(0)] if n % 2 else [])
    for i, v in enumerate(a, 1):
        out.extend([integer(i, 12), " ", fixed(v, 18, 9), NL])
    out.append("\r\n\r\n\r\n\r\n")
    return "".join(out)


def shapiro_probability(n, w_text):
    w = mpf(w_text)
    return "".join(["Probabilidades do teste Wde Shapiro-Wilk e seu valor de significância. \r\n", AS_R94,
                    "        n               W      Pr<W\r\n", integer(n, 9), " ", fixed(w, 15, 13), " ",
                    fixed(sw_significance(n, w), 7, 7), NL])


# ---- the analysis files ---------------------------------------------------------------------------


def descriptive(request, folder):
    head, cols = read_table(os.path.join(folder, request["table"]))
    nrows = len(next(iter(cols.values())))
    d = int(request.get("decimals", "12"))
    o = {"alpha": mpf(request.get("alpha", "0.05"))}
    rows = request.get("rows", {})
    first, last = int(rows.get("first", "1")), int(rows.get("last", str(nrows)))
    pct = request.get("percentiles")
    mt = request.get("mean_test")
    if mt:
        o.update(m0=mpf(mt.get("m0", "0")), tests=mt.get("tests", []), alternative=mt.get("alternative", TWO))
    freq = request.get("frequency", {})
    o["classes"] = freq.get("classes", "empirico")

    def sample_text(values):
        x = sorted(mpf(v) for v in values if v is not None)
        if not x:
            return "Amostra vazia: nenhum valor da variável nas observações analisadas.\r\n\r\n"
        s = summary(x)
        text = summary_report(s, d)
        if pct:
            text += percentiles_report(x, int(pct.get("method", "1")), {"5": 20, "2.5": 40, "1": 100}[pct.get("step", "5")], d)
        if request.get("normality"):
            text += normality_report(x, s, d)
        if mt:
            text += mean_tests_report(x, s, o, d)
        if freq.get("table"):
            text += frequency_report(x, s, o, d)
        return text

    span = range(first - 1, last)
    out = []
    by = request.get("by")
    for name in request["variables"]:
        if is_text(cols[name]) or name == by:
            continue
        if by is None:
            out.append("Variável  analisada " + name + NL)
            out.append(sample_text([cols[name][r] for r in span]))
            continue
        keys = sorted({cols[by][r] for r in span if cols[by][r] is not None})
        for key in keys:
            level = general(key) if isinstance(key, float) else key
            out.append("Variável  analisada " + name + NL + "by variável: " + by + NL + "Nível: " + level + NL)
            out.append(sample_text([cols[name][r] for r in span if cols[by][r] == key]))
    return "".join(out)


def main():
    path = sys.argv[1]
    folder = os.path.dirname(os.path.abspath(path))
    with open(path, encoding="utf-8") as f:
        request = json.load(f)
    kind = request["analysis"]
    if kind == "descritiva":
        text = descriptive(request, folder)
    elif kind == "amostra":
        text = typed_sample_report(request["values"])
    elif request["command"] == "amostra":
        head, cols = read_table(os.path.join(folder, request["table"]))
        text = shapiro_samples(head, cols, request["variables"])
    elif request["command"] == "coeficientes":
        text = shapiro_coefficients(int(request["n"]))
    else:
        text = shapiro_probability(int(request["n"]), request["W"])
    sys.stdout.buffer.write(text.encode("utf-8"))
    for w in WARN:
        print("warning:", w, file=sys.stderr)


if __name__ == "__main__":
    main()
