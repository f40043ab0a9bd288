#!/usr/bin/perl
# Gives a page help2man wrote from a translated --help the section headings
# of its language (help2man's own would need a generated locale), and spells
# every non-ASCII character as a groff escape so any groff reads it cleanly.
# Usage: localize-man.pl LANGUAGE PAGE
use strict;
use warnings;
use utf8;

my ($language, $page) = @ARGV;
my %headings = (
  de => { 'NAME' => 'BEZEICHNUNG', 'SYNOPSIS' => 'ÜBERSICHT',
          'DESCRIPTION' => 'BESCHREIBUNG', 'OPTIONS' => 'OPTIONEN',
          'AUTHOR' => 'AUTOR' },
  fr => { 'NAME' => 'NOM', 'SYNOPSIS' => 'SYNOPSIS',
          'DESCRIPTION' => 'DESCRIPTION', 'OPTIONS' => 'OPTIONS',
          'AUTHOR' => 'AUTEUR' },
);
my $names = $headings{$language} or die "no headings for $language\n";

open(my $in, '<:encoding(UTF-8)', $page) or die "$page: $!\n";
my @lines = <$in>;
close($in);
for (@lines) {
  s/^\.SH ([A-Z]+)$/'.SH "' . ($names->{$1} \/\/ $1) . '"'/e;
  s/([^\x00-\x7f])/sprintf('\\[u%04X]', ord($1))/ge;
}
open(my $out, '>:encoding(UTF-8)', $page) or die "$page: $!\n";
print $out @lines;
close($out) or die "$page: $!\n";
