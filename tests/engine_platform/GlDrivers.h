#pragma once
// Mesa loads its GL driver (and LLVM) with dlopen and unloads it when the last context goes, a
// few times per test run. The driver keeps some allocations for its whole life; once it is
// unloaded, LeakSanitizer reports them as leaks from an unknown module, which cannot be told from
// ours or suppressed by name. Kept loaded, they stay reachable and no report is made.

namespace qf::test {
void KeepGlDriversLoaded();
}  // namespace qf::test
