// Placeholder so that the shell library is never empty; replaced by the shell's modules.
namespace shell {
int placeholder() { return 0; }
} // namespace shell
