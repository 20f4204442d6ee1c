// Test support library: scene fixtures and helpers shared by the test executables.
