#include "update/MakerSite.h"

#include <string_view>

namespace brv
{
static_assert (std::string_view (BRIMVALE_MAKER_SITE_BASE_URL).starts_with ("https://"),
               "The versions file and the download pages must come over an authenticated connection");
static_assert (std::string_view (BRIMVALE_MAKER_SITE_BASE_URL).ends_with ('/'),
               "Without the slash, a download address on another host could pass for the maker's");

const char* const makerSiteBaseUrl = BRIMVALE_MAKER_SITE_BASE_URL;
} // namespace brv
