# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that make a Debian root: `find_debian_mirror` sets
# debian_mirror and debian_security_mirror to the Debian archive and the
# security archive that this machine's apt is set up with, so that a root is
# fetched through the same mirror or proxy as the machine's own packages.
#
# apt reads its sources itself (one-line sources.list entries and deb822
# .sources files alike, without disabled ones); the arguments, if any, are
# apt-get options (-o Dir::Etc::SourceList=... for another set of sources).
# An entry counts when it is a binary one over HTTP(S) with the main
# component, and either its Release file, once apt has fetched it, names
# Debian as its origin, or, before that, its suite is a Debian release: a
# repository of another origin that reuses a release's name is left out.
# The first such entry wins, in apt's own order; the security archive is the
# one whose suite ends in -security. Where the sources name none, it is
# deb.debian.org's, and a line on standard error says so.
find_debian_mirror() {
  local entries released found
  entries=$(apt-get "$@" indextargets --no-release-info \
              --format $'$(REPO_URI)\t$(RELEASE)\t$(COMPONENT)\t$(TARGET_OF)' 2>/dev/null) || entries=""
  # Only the entries whose Release file apt holds: their origin is known.
  released=$(apt-get "$@" indextargets --format $'$(REPO_URI)\t$(RELEASE)\t$(ORIGIN)' 2>/dev/null) || released=""
  found=$(awk -F '\t' '
    FNR == NR { origin[$1 FS $2] = $3; next }
    $4 != "deb" || $3 != "main" || $1 !~ /^https?:\/\// { next }
    {
      key = $1 FS $2
      if (key in origin) { if (origin[key] != "Debian") next }
      else if ($2 !~ /^(bullseye|bookworm|trixie|forky|duke|sid|experimental|oldoldstable|oldstable|stable|testing|unstable)(-updates|-backports|-backports-sloppy|-proposed-updates|-security)?$/) next
      uri = $1; sub(/\/+$/, "", uri)
      if ($2 ~ /-security$/) { if (security == "") security = uri }
      else if (mirror == "") mirror = uri
    }
    END { print mirror "|" security }
  ' <(printf '%s\n' "$released") <(printf '%s\n' "$entries"))
  IFS='|' read -r debian_mirror debian_security_mirror <<<"$found"
  if [ -z "$debian_mirror" ]; then
    debian_mirror=http://deb.debian.org/debian
    echo "${0##*/}: apt's sources name no Debian mirror; using $debian_mirror" >&2
  fi
  if [ -z "$debian_security_mirror" ]; then
    debian_security_mirror=http://deb.debian.org/debian-security
    echo "${0##*/}: apt's sources name no Debian security archive; using $debian_security_mirror" >&2
  fi
}
