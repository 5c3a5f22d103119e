/*
 * Only reports that the compressor stays off; it proposes no parameter change.
 */
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
void leaveCompressorOff (RunState& run)
{
    run.report ("COMP: left off -- it was flattening the song's movement; switch it on by ear if the mix wants glue.");
}
} // namespace brv::Assistant
