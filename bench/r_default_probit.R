# What an R user runs instead of ogivex's default analysis: for every case of
# an ogivex data file (three lines and a separator line per case: levels with
# the two end points, less counts, greater counts), a probit glm of the
# counts on the level, then 200 bootstrap samples (binomial counts drawn from
# the observed proportions with the same numbers of trials), each refitted.
# Usage: Rscript r_default_probit.R DATAFILE [NBOOT]
args <- commandArgs(trailingOnly = TRUE)
nboot <- if (length(args) >= 2) as.integer(args[2]) else 200L
lines <- readLines(args[1])
lines <- lines[nzchar(trimws(lines))]
numbers <- function(line) as.numeric(strsplit(trimws(line), "[[:space:]]+")[[1]])
set.seed(1)
ncases <- length(lines) %/% 3
for (case in seq_len(ncases)) {
  stim <- numbers(lines[3 * case - 2])
  level <- stim[-c(1, length(stim))]
  less <- numbers(lines[3 * case - 1])
  trials <- less + numbers(lines[3 * case])
  fit <- glm(cbind(less, trials - less) ~ level, family = binomial(link = "probit"))
  p <- less / trials
  coefs <- matrix(NA_real_, nboot, 2)
  for (b in seq_len(nboot)) {
    k <- rbinom(length(trials), trials, p)
    refit <- glm(cbind(k, trials - k) ~ level, family = binomial(link = "probit"))
    coefs[b, ] <- coef(refit)
  }
  # Threshold (mean) and SD of the fitted normal, with bootstrap SEs.
  mean <- -coef(fit)[1] / coef(fit)[2]
  sds <- apply(cbind(-coefs[, 1] / coefs[, 2], 1 / coefs[, 2]), 2, sd)
  cat(sprintf("case %d mean %.4f SD %.4f se %.4f %.4f\n", case, mean, 1 / coef(fit)[2],
              sds[1], sds[2]))
}
