#pragma once

namespace brv
{
/** The maker's web site, ending in a slash. A build setting. */
extern const char* const makerSiteBaseUrl;
} // namespace brv
