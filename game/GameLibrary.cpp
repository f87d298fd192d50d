// The game library's anchor translation unit; the game's systems live in the folders beside it.
namespace TulverminkRemaster {
int GameLibraryVersion() { return 1; }
}  // namespace TulverminkRemaster
