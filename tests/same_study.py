#!/usr/bin/env python3
"""Holds a study's summary to the same study run in one process: the same table but for the
mean time, the same CSV but for the time column, and the same plot.

  same_study.py SUMMARY_TABLE STUDY_TABLE SUMMARY_CSV STUDY_CSV SUMMARY_PLOT STUDY_PLOT
"""
import csv
import re
import sys

TIME_COLUMN = 10  # cas_ms in a study without colonies


def without_times(table):
    with open(table, encoding="utf-8") as text:
        return [re.sub(r"\s+(\S+ ms|Průměrný čas)$", "", line) for line in text.read().splitlines()]


def rows_without_time(name):
    with open(name, newline="") as text:
        return [row[:TIME_COLUMN] + row[TIME_COLUMN + 1:] for row in csv.reader(text)]


def same_bytes(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


summary, study, merged, single, plot, single_plot = sys.argv[1:]
assert without_times(summary) == without_times(study), "the summary's table is not the study's"
assert rows_without_time(merged) == rows_without_time(single), \
    "the merged CSV is not the one-process study's"
assert same_bytes(plot, single_plot), "the plots differ"
print(f"the summary equals the one-process study of {len(rows_without_time(single)) - 1} runs")
