# Cross-check of the anava golden reports with R (not used by the tests): Rscript anova_check.R
# run from tests/golden. Prints the sums of squares, F and exact probabilities for each case.
f <- function(title, tab) { cat("\n##", title, "\n"); print(tab, digits=10) }
p <- function(F, d1, d2) sprintf("%.6f", pf(F, d1, d2, lower.tail=FALSE))
d <- read.csv("anava_dic/dados.csv"); f("dic", anova(lm(PESO ~ GRUPO, d)))
d <- read.csv("anava_dbc/dados.csv"); f("dbc Y1931", anova(lm(Y1931 ~ LOCAL + VARIEDADE, d))); f("dbc Y1932", anova(lm(Y1932 ~ LOCAL + VARIEDADE, d)))
d <- read.csv("anava_fatorial/dados.csv"); f("fatorial", anova(lm(QUEBRAS ~ LA*TENSAO, d))); f("fatorial sqrt", anova(lm(sqrt(QUEBRAS) ~ LA*TENSAO, d)))
d <- read.csv("anava_hierarquico/dados.csv"); f("hierarquico", anova(lm(TEOR_P ~ FAZENDA/TALHAO, d)))
d <- read.csv("anava_parcelas_subdivididas/dados.csv"); d$BLOCO <- factor(d$BLOCO); d$N <- factor(d$DOSE_NITROGENIO)
for (tr in c("I", "sqrt", "log10")) {
  y <- get(tr)(d$PRODUCAO)
  a <- anova(lm(y ~ BLOCO + VARIEDADE + BLOCO:VARIEDADE + N + VARIEDADE:N, d))
  f(paste("parcelas", tr), a)
  ms <- a[["Mean Sq"]]
  cat("F BLOCO vs erro1 =", ms[1]/ms[4], " p =", p(ms[1]/ms[4], 5, 10), "\n")
  cat("F VARIEDADE vs erro1 =", ms[2]/ms[4], " p =", p(ms[2]/ms[4], 2, 10), "\n")
  cat("mean", mean(y), " CV1", 100*sqrt(ms[4])/mean(y), " CV2", 100*sqrt(ms[6])/mean(y), "\n")
}
