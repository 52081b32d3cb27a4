#pragma once
// The texts of the refusals that every save shares, for the methods that write rows by other
// means than a change log, so that the user reads the same words from either.

namespace vnd::server::texts {

inline constexpr const char* kChangedByOther =
    "O registro foi alterado por outro usuário. Recarregue os dados e tente novamente.";
inline constexpr const char* kDeletedByOther =
    "O registro foi excluído por outro usuário. Recarregue os dados e tente novamente.";
inline constexpr const char* kKeyChanged = "A chave do registro não pode ser alterada.";

}  // namespace vnd::server::texts
