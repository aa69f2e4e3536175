# What an R user runs instead of ogivex's 2AFC Weibull study: for every
# observer x condition case of a CSV table (columns observer, condition,
# level, trials, less), a glm with psyphy's mafc.weib(2) link on the log
# level (the Weibull with its origin at 0: scale and power free), then 1000
# bootstrap samples (binomial counts from the observed proportions with the
# same numbers of trials), each refitted.
# Usage: Rscript r_2afc_weibull.R CSVFILE [NBOOT]
suppressPackageStartupMessages(library(psyphy))
args <- commandArgs(trailingOnly = TRUE)
nboot <- if (length(args) >= 2) as.integer(args[2]) else 1000L
study <- read.csv(args[1])
set.seed(1)
link <- mafc.weib(2)
fitted <- function(k, trials, level) {
  # As psyphy's examples do, a refit that does not converge is kept: R's glm
  # only warns.
  suppressWarnings(glm(cbind(k, trials - k) ~ log(level), family = binomial(link)))
}
for (case in split(study, interaction(study$observer, study$condition, drop = TRUE,
                                      lex.order = TRUE))) {
  fit <- fitted(case$less, case$trials, case$level)
  p <- case$less / case$trials
  coefs <- matrix(NA_real_, nboot, 2)
  for (b in seq_len(nboot)) {
    k <- rbinom(nrow(case), case$trials, p)
    coefs[b, ] <- coef(fitted(k, case$trials, case$level))
  }
  # The Weibull's power is the slope on log level; its scale exp(-a / b).
  power <- coef(fit)[2]
  scale <- exp(-coef(fit)[1] / power)
  ses <- apply(cbind(exp(-coefs[, 1] / coefs[, 2]), coefs[, 2]), 2, sd, na.rm = TRUE)
  cat(sprintf("%s %s scale %.4f power %.4f se %.4f %.4f\n", case$observer[1],
              case$condition[1], scale, power, ses[1], ses[2]))
}
