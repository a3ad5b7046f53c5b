#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives a Windows program its Authenticode signature, in place, with Debian's osslsigncode, as the
# release's Windows packaging runs it for the game, the uninstaller and the installer:
#   authenticode.sh sign CERT KEY SIGNATURES LABEL FILE
#       signs FILE with the certificate and key (PEM files), dated at SOURCE_DATE_EPOCH, so that the
#       same file signed twice is the same bytes, and keeps the signature alone as SIGNATURES/LABEL
#   authenticode.sh attach SIGNATURES LABEL FILE
#       attaches SIGNATURES/LABEL to FILE, as signing it did: a rebuilt unsigned file, given the
#       release's signature, becomes the release's signed file byte for byte
# No time-stamping authority is asked: a release is made with no network.
set -euo pipefail
usage="usage: $0 sign CERT KEY SIGNATURES LABEL FILE | attach SIGNATURES LABEL FILE"
case ${1:-} in
    sign) [[ $# -eq 6 ]] || { echo "$usage" >&2; exit 2; }; cert=$2 key=$3 signatures=$4 label=$5 file=$6 ;;
    attach) [[ $# -eq 4 ]] || { echo "$usage" >&2; exit 2; }; signatures=$2 label=$3 file=$4 ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
[[ $label =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]] || { echo "$0: not a label: $label" >&2; exit 2; }
signature=$signatures/$label.p7
# osslsigncode writes only a file that is not there yet.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=$scratch/signed
if [[ $1 == sign ]]; then
    [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || { echo "$0: no SOURCE_DATE_EPOCH to date the signature" >&2; exit 2; }
    mkdir -p "$signatures"
    osslsigncode sign -certs "$cert" -key "$key" -h sha256 -n Lexivor -time "$SOURCE_DATE_EPOCH" \
        -in "$file" -out "$out" >/dev/null
    rm -f "$signature"
    osslsigncode extract-signature -in "$out" -out "$signature" >/dev/null
else
    [[ -f $signature ]] || { echo "$0: no signature $label among the release's" >&2; exit 1; }
    # osslsigncode attaches only what it can verify: the signature's own certificates, beside the
    # system's authorities, let it check that the signature is of this file, which is the point
    # here; whether to trust the signer is Windows' question, and the verifier's.
    # It checks them at a time when all of them were valid, so that a release still verifies once
    # its certificate has expired, and even if it was signed before the certificate was issued.
    # osslsigncode 2.5 keeps the signature as Windows stores it, behind an 8-byte header; later
    # versions keep the PKCS#7 alone.
    openssl pkcs7 -inform DER -in "$signature" -print_certs >"$scratch/own.pem" 2>/dev/null ||
        tail -c +9 "$signature" | openssl pkcs7 -inform DER -print_certs >"$scratch/own.pem"
    awk -v dir="$scratch" '/BEGIN CERTIFICATE/ { n++ } n { print >(dir "/cert" n ".pem") }' "$scratch/own.pem"
    valid=0
    for pem in "$scratch"/cert*.pem; do
        from=$(date -u -d "$(openssl x509 -noout -startdate -in "$pem" | cut -d= -f2)" +%s)
        [[ $from -lt $valid ]] || valid=$from
    done
    cat /etc/ssl/certs/ca-certificates.crt "$scratch/own.pem" >"$scratch/authorities.pem" 2>/dev/null ||
        cp "$scratch/own.pem" "$scratch/authorities.pem"
    osslsigncode attach-signature -sigin "$signature" -CAfile "$scratch/authorities.pem" -time "$((valid + 1))" \
        -in "$file" -out "$out" >/dev/null
fi
chmod --reference="$file" "$out"
cat "$out" >"$file"
