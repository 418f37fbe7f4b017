#!/usr/bin/perl
# Puts a break point (\:) after each kana, kanji and full-width mark of a manual page's text
# lines, so that troff can break Japanese lines, which have no spaces, at any width. Not before
# a closing mark (、。 or a bracket), which stays on its line; request and comment lines unchanged.
use strict;
use warnings;
use open qw(:std :encoding(UTF-8));
my $letter = qr/[\p{Han}\p{Hiragana}\p{Katakana}\x{3001}\x{3002}\x{30FC}\x{30FB}]/;
my $closing = qr/[\x{3001}\x{3002}\x{FF09})\s]/;
while (my $line = <STDIN>) {
  $line =~ s/($letter)(?=\S)(?!$closing)/$1\\:/g unless $line =~ /^\.(TH|SH|\\")/;
  print $line;
}
