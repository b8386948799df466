// A processor this build has no vector scan for: the portable scan serves alone.
#include "line_scan.h"

namespace vector_scan {

std::vector<Line_Scan> Line_Scans_Here() { return {}; }

}  // namespace vector_scan
