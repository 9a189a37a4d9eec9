# Writes the expected residual-check block of tests/golden/diagnostico_dbc from R's own tests:
#   Rscript tests/golden/residual_reference.R > tests/golden/diagnostico_dbc/esperado.txt
# shapiro.test and bartlett.test are R's; Levene centred on the medians is the one-way analysis of
# variance of |residual - median of its level| (car::leveneTest(center = median) computes the same).
# The layout is written here from the program's report conventions, independently of its code.
e <- read.csv("tests/golden/anava_dbc/dados.csv")
e$LOCAL <- factor(e$LOCAL)
e$VARIEDADE <- factor(e$VARIEDADE)
rule <- strrep("-", 80)
nl <- "\r\n"
fixed <- function(x, w, d) formatC(x, width = w, format = "f", digits = d)
padr <- function(s, w) paste0(s, strrep(" ", w - nchar(s)))
padl <- function(s, w) paste0(strrep(" ", w - nchar(s)), s)
out <- ""
add <- function(...) out <<- paste0(out, ...)
for (y in c("Y1931", "Y1932")) {
  r <- residuals(aov(as.formula(paste(y, "~ LOCAL + VARIEDADE")), data = e))
  add(rule, nl, nl, "                     DIAGNÓSTICO DOS RESÍDUOS", nl, nl)
  add(" Variável analisada: ", y, nl, nl)
  add(" Opção de transformação: Variável sem transformação ( Y )", nl, nl)
  add(" Resíduos: valores observados menos os ajustados pelo modelo com todas as FV", nl)
  add(" do quadro de ANAVA, inclusive as de erro.", nl, nl, rule, nl, nl)
  add("Normalidade dos resíduos: teste W de Shapiro-Wilk", nl, rule, nl)
  add(padl("n", 9), " ", padl("W", 10), " ", padl("Pr<W", 9), nl, rule, nl)
  s <- shapiro.test(r)
  add(padl(length(r), 9), " ", fixed(s$statistic, 10, 4), " ", fixed(s$p.value, 9, 4), nl, rule, nl, nl)
  add("Homogeneidade das variâncias dos resíduos entre os níveis de cada fator", nl, rule, nl)
  add(padr("FV", 20), " ", padr("Teste", 24), padl("Estatística", 12), " ", padl("GL", 9), " ",
      padl("Pr>Est", 9), nl, rule, nl)
  for (f in c("LOCAL", "VARIEDADE")) {
    g <- e[[f]]
    b <- bartlett.test(r, g)
    add(padr(f, 20), " ", padr("Bartlett (qui-quadrado)", 24), fixed(b$statistic, 12, 4), " ",
        padl(b$parameter, 9), " ", fixed(b$p.value, 9, 4), nl)
    z <- abs(r - ave(r, g, FUN = median))
    a <- anova(lm(z ~ g))
    add(padr(f, 20), " ", padr("Levene, mediana (F)", 24), fixed(a[1, 4], 12, 4), " ",
        padl(paste0(a[1, 1], "/", a[2, 1]), 9), " ", fixed(a[1, 5], 9, 4), nl)
  }
  add(rule, nl, "Levene, mediana: F da análise de variância de |resíduo - mediana do nível|.", nl, rule, nl)
  add(nl, nl, nl)
}
cat(out)
