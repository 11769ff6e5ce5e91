#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class AssetLoader;
}

namespace content {

// The co-driver's word clips that the build spoke into its voice folder, as assets
// "Copiloto/es/<word>" and "Copiloto/en/<word>", each trimmed of the silence around it so the
// words of a call join without gaps. A missing or damaged clip loads as nothing, said once in
// the log; without the folder nothing is registered, and one log line says the calls go unspoken.
class ClipsVozCopiloto {
  public:
    static void Registrar(engine::AssetLoader& assets);
    static std::filesystem::path Carpeta();
};

}  // namespace content
