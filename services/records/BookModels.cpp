/*
 * Implements the path helper of the book record: "a/b.pdf" gives "b.pdf", "a/" gives "".
 */
#include "services/records/BookModels.h"

namespace AppServices {

std::string BookData::SetFileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace AppServices
