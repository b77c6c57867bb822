#pragma once
// The request address of the static map: pure text, so it can be checked without a window.
#include <QString>

namespace MapAddress {

/// A coordinate as the map service has always been sent it: rounded to at most six decimals, "."
/// whatever the locale, no trailing zeros, no point when nothing follows it, no zero before the point
/// of a magnitude below 1, and a blank in the sign position of a positive (or zero) value.
/// 45.0625 -> " 45.0625", -0.125 -> "-.125", 8 -> " 8".
QString coordinate(double v);

/// The full address: `base` (scheme and host) + "/maps/api/staticmap?" + the query centred on
/// (lat, lon) with the subsquare outlined in red. The key is percent-encoded so that a typed key
/// cannot add parameters to the request.
QString staticMap(const QString& base, double lat, double lon, int zoom, const QString& key);

} // namespace MapAddress
