/*
 * Walks a HID report descriptor item by item and adds up the bits of its feature fields for each
 * report id. Global items set the size, count and id that later Feature items use, and Push and
 * Pop save and restore them as a group. The largest sum, rounded up to bytes, gives the length.
 */
#include "reportdescriptor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace zarnel {

namespace {

// Short item prefix: tag in bits 4-7, type in bits 2-3, size code in bits 0-1.
constexpr int typeMain = 0;
constexpr int typeGlobal = 1;
// Shares its number with Pop, so a tag means something only together with the item's type.
constexpr int tagFeature = 0xB;
constexpr int tagReportSize = 0x7;
constexpr int tagReportId = 0x8;
constexpr int tagReportCount = 0x9;
constexpr int tagPush = 0xA;
constexpr int tagPop = 0xB;
constexpr std::uint8_t longItemPrefix = 0xFE;

struct Globals {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

} // namespace

int featureReportLength(const std::uint8_t* descriptor, std::size_t size)
{
    if (!descriptor)
        return 0;
    Globals globals;
    std::vector<Globals> stack;
    std::map<std::uint32_t, std::uint64_t> featureBits;  // by report id

    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t prefix = descriptor[i];
        if (prefix == longItemPrefix) {
            if (i + 1 >= size)
                return 0;
            // A long item has its prefix, a data size byte and a tag byte before the data, hence
            // the 3.
            i += 3 + descriptor[i + 1];
            continue;
        }
        // The size code is not a byte count throughout: code 3 stands for four bytes.
        static constexpr std::size_t dataSizes[] = {0, 1, 2, 4};
        const std::size_t dataSize = dataSizes[prefix & 0x3];
        if (i + 1 + dataSize > size)
            return 0;
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < dataSize; ++b)
            value |= std::uint32_t(descriptor[i + 1 + b]) << (8 * b);
        const int type = (prefix >> 2) & 0x3;
        const int tag = prefix >> 4;
        i += 1 + dataSize;

        if (type == typeMain && tag == tagFeature) {
            // Added rather than assigned, because one report may be described by several Feature
            // items. The product is widened first, as two 32-bit values can overflow 32 bits. Size
            // 8 and count 64 make 512 bits, or 64 bytes, and the function returns 65.
            featureBits[globals.reportId] += std::uint64_t(globals.reportSize) * globals.reportCount;
        } else if (type == typeGlobal) {
            switch (tag) {
            case tagReportSize: globals.reportSize = value; break;
            case tagReportCount: globals.reportCount = value; break;
            case tagReportId: globals.reportId = value; break;
            case tagPush: stack.push_back(globals); break;
            case tagPop:
                if (stack.empty())
                    return 0;
                globals = stack.back();
                stack.pop_back();
                break;
            default: break;
            }
        }
    }

    std::uint64_t longest = 0;
    for (const auto& [id, bits] : featureBits)
        longest = std::max(longest, (bits + 7) / 8);
    if (longest == 0 || longest > 0xFFFF)
        return 0;
    return int(longest) + 1;
}

} // namespace zarnel
