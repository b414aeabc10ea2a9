// The translation unit of the targets that only carry a precompiled header for others to reuse.
