"""Level tools: read a level template, write and run replays headless, search tap sequences, draw contact sheets.

Used by scripts/solve-level and scripts/level-sheet; everything runs the `gripling` binary as a separate process.
"""
