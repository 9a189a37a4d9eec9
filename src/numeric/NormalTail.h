#pragma once

// The upper normal tail of NormalCdf, shared with the studentized range, whose double sum takes
// about two hundred tails per evaluation and so computes their exponential faster.

#include "core/Extended.h"
#include "numeric/NumericDetail.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kolpex::numeric_detail {

// Hart's rational function (highest degree first).
inline constexpr Extended kHartNumerator[] = {0.03526249659989109L, 0.7003830644436881L, 6.37396220353165L,
                                              33.912866078383L,     112.0792914978709L,  221.2135961699311L,
                                              220.2068679123761L};
inline constexpr Extended kHartDenominator[] = {0.08838834764831844L, 1.755667163182642L, 16.06417757920695L,
                                                86.78073220294608L,   296.5642487796737L, 637.3336333788311L,
                                                793.8265125199484L,   440.4137358247522L};

// The normal tail beyond a, 0 <= a <= 37, given e = exp(-a^2/2): Hart's rational function times e
// below the split 7.071, a continued fraction above it.
inline Extended HartUpperTail(Extended a, Extended e) {
    if (a < 7.071L)
        return e * Horner(a, kHartNumerator) / Horner(a, kHartDenominator);
    return e / 2.506628274631L / (a + 1.0L / (a + 2.0L / (a + 3.0L / (a + 4.0L / (a + 0.65L)))));
}

// HartUpperTail in double precision, exponential included, for callers that need only the leading
// digits of a small tail (its relative error, about 1e-15, is then far below what they keep).
template <std::size_t N> constexpr std::array<double, N> RoundToDoubles(const Extended (&c)[N]) {
    std::array<double, N> rounded{};
    for (std::size_t i = 0; i < N; ++i)
        rounded[i] = static_cast<double>(c[i]);
    return rounded;
}
inline constexpr auto kHartNumeratorDouble = RoundToDoubles(kHartNumerator);
inline constexpr auto kHartDenominatorDouble = RoundToDoubles(kHartDenominator);

[[gnu::always_inline]] inline double HartUpperTailInDouble(double a) {
    const double e = std::exp(-a * a / 2);
    if (!(a < 7.071))
        return e / 2.506628274631 / (a + 1 / (a + 2 / (a + 3 / (a + 4 / (a + 0.65)))));
    double numerator = kHartNumeratorDouble[0];
    for (std::size_t i = 1; i < kHartNumeratorDouble.size(); ++i)
        numerator = numerator * a + kHartNumeratorDouble[i];
    double denominator = kHartDenominatorDouble[0];
    for (std::size_t i = 1; i < kHartDenominatorDouble.size(); ++i)
        denominator = denominator * a + kHartDenominatorDouble[i];
    return e * numerator / denominator;
}

// A coefficient as the sum of two doubles (exactly: the second holds the 11 bits the first lacks); a
// double operand costs the processor a quarter of an extended one.
struct SplitCoefficient {
    double high;
    double low;
};
template <std::size_t N> constexpr std::array<SplitCoefficient, N> SplitIntoDoubles(const Extended (&c)[N]) {
    std::array<SplitCoefficient, N> split{};
    for (std::size_t i = 0; i < N; ++i) {
        split[i].high = static_cast<double>(c[i]);
        split[i].low = static_cast<double>(c[i] - split[i].high);
    }
    return split;
}
inline constexpr auto kHartNumeratorSplit = SplitIntoDoubles(kHartNumerator);
inline constexpr auto kHartDenominatorSplit = SplitIntoDoubles(kHartDenominator);

// c0 + c1 x.
[[gnu::always_inline]] inline Extended Linear(Extended x, const SplitCoefficient& c0,
                                              const SplitCoefficient& c1) {
    return (c1.high * x + c0.high) + (c1.low * x + c0.low);
}

// HartUpperTail for callers that take many tails in a row: both polynomials in Estrin's order (a
// shorter chain of dependent operations) with their coefficients split into doubles. The value
// differs from HartUpperTail's by rounding only.
[[gnu::always_inline]] inline Extended HartUpperTailOfMany(Extended a, Extended e) {
    if (!(a < 7.071L))
        return HartUpperTail(a, e);
    const auto& n = kHartNumeratorSplit;
    const auto& d = kHartDenominatorSplit;
    const Extended a2 = a * a;
    const Extended a4 = a2 * a2;
    const Extended numerator =
        Linear(a, n[6], n[5]) + a2 * Linear(a, n[4], n[3]) +
        a4 * (Linear(a, n[2], n[1]) + a2 * (static_cast<Extended>(n[0].high) + n[0].low));
    const Extended denominator = Linear(a, d[7], d[6]) + a2 * Linear(a, d[5], d[4]) +
                                 a4 * (Linear(a, d[3], d[2]) + a2 * Linear(a, d[1], d[0]));
    return e * numerator / denominator;
}

// 2^(j/256), j = 0 ... 255, correctly rounded to the extended format.
inline constexpr Extended kExp2Fractions[256] = {
    0x8000000000000000p-63L, 0x8058D7D2D5E5F6B1p-63L, 0x80B1ED4FD999AB6Cp-63L, 0x810B40A1D81406D4p-63L,
    0x8164D1F3BC030773p-63L, 0x81BEA1708DDE6056p-63L, 0x8218AF4373FC25ECp-63L, 0x8272FB97B2A5894Cp-63L,
    0x82CD8698AC2BA1D7p-63L, 0x83285071E0FC4547p-63L, 0x8383594EEFB6EE37p-63L, 0x83DEA15B9541B132p-63L,
    0x843A28C3ACDE4046p-63L, 0x8495EFB3303EFD30p-63L, 0x84F1F656379C1A29p-63L, 0x854E3CD8F9C8C95Dp-63L,
    0x85AAC367CC487B15p-63L, 0x86078A2F23642A9Fp-63L, 0x8664915B923FBA04p-63L, 0x86C1D919CAEF5C88p-63L,
    0x871F61969E8D1010p-63L, 0x877D2AFEFD4E256Cp-63L, 0x87DB357FF698D792p-63L, 0x88398146B919F1D4p-63L,
    0x88980E8092DA8527p-63L, 0x88F6DD5AF155AC6Bp-63L, 0x8955EE03618E5FDDp-63L, 0x89B540A7902557A4p-63L,
    0x8A14D575496EFD9Ap-63L, 0x8A74AC9A79896E47p-63L, 0x8AD4C6452C728924p-63L, 0x8B3522A38E1E1032p-63L,
    0x8B95C1E3EA8BD6E7p-63L, 0x8BF6A434ADDE0085p-63L, 0x8C57C9C4646F4DDEp-63L, 0x8CB932C1BAE97A95p-63L,
    0x8D1ADF5B7E5BA9E6p-63L, 0x8D7CCFC09C50E2F8p-63L, 0x8DDF042022E69CD6p-63L, 0x8E417CA940E35A01p-63L,
    0x8EA4398B45CD53C0p-63L, 0x8F073AF5A2013520p-63L, 0x8F6A8117E6C8E5C4p-63L, 0x8FCE0C21C6726481p-63L,
    0x9031DC431466B1DCp-63L, 0x9095F1ABC540CA6Bp-63L, 0x90FA4C8BEEE4B12Bp-63L, 0x915EED13C89689D3p-63L,
    0x91C3D373AB11C336p-63L, 0x9228FFDC10A051ADp-63L, 0x928E727D9531F9ACp-63L, 0x92F42B88F673AA7Cp-63L,
    0x935A2B2F13E6E92Cp-63L, 0x93C071A0EEF94BC1p-63L, 0x9426FF0FAB1C04B6p-63L, 0x948DD3AC8DDB7ED3p-63L,
    0x94F4EFA8FEF70961p-63L, 0x955C5336887894D5p-63L, 0x95C3FE86D6CC7FEFp-63L, 0x962BF1CBB8D97560p-63L,
    0x96942D3720185A00p-63L, 0x96FCB0FB20AC4BA3p-63L, 0x97657D49F17AB08Ep-63L, 0x97CE9255EC4357ABp-63L,
    0x9837F0518DB8A96Fp-63L, 0x98A1976F7597E996p-63L, 0x990B87E266C189AAp-63L, 0x9975C1DD47518C77p-63L,
    0x99E0459320B7FA65p-63L, 0x9A4B13371FD166CAp-63L, 0x9AB62AFC94FF864Ap-63L, 0x9B218D16F441D63Dp-63L,
    0x9B8D39B9D54E5539p-63L, 0x9BF93118F3AA4CC1p-63L, 0x9C6573682EC32C2Dp-63L, 0x9CD200DB8A0774CBp-63L,
    0x9D3ED9A72CFFB751p-63L, 0x9DABFDFF6367A2AAp-63L, 0x9E196E189D472420p-63L, 0x9E872A276F0B98FFp-63L,
    0x9EF5326091A111AEp-63L, 0x9F6386F8E28BA651p-63L, 0x9FD228256400DD06p-63L, 0xA041161B3D0121BEp-63L,
    0xA0B0510FB9714FC2p-63L, 0xA11FD9384A344CF7p-63L, 0xA18FAECA8544B6E4p-63L, 0xA1FFD1FC25CEA188p-63L,
    0xA27043030C496819p-63L, 0xA2E102153E918F9Ep-63L, 0xA3520F68E802BB93p-63L, 0xA3C36B345991B47Cp-63L,
    0xA43515AE09E6809Ep-63L, 0xA4A70F0C95768EC5p-63L, 0xA5195786BE9EF339p-63L, 0xA58BEF536DBEB6EEp-63L,
    0xA5FED6A9B15138EAp-63L, 0xA6720DC0BE08A20Cp-63L, 0xA6E594CFEEE86B1Ep-63L, 0xA7596C0EC55FF55Bp-63L,
    0xA7CD93B4E965356Ap-63L, 0xA8420BFA298F70D1p-63L, 0xA8B6D5167B320E09p-63L, 0xA92BEF41FA77771Bp-63L,
    0xA9A15AB4EA7C0EF8p-63L, 0xAA1717A7B5693979p-63L, 0xAA8D2652EC907629p-63L, 0xAB0386EF48868DE1p-63L,
    0xAB7A39B5A93ED337p-63L, 0xABF13EDF162675E9p-63L, 0xAC6896A4BE3FE929p-63L, 0xACE0413FF83E5D04p-63L,
    0xAD583EEA42A14AC6p-63L, 0xADD08FDD43D01491p-63L, 0xAE493452CA35B80Ep-63L, 0xAEC22C84CC5C9465p-63L,
    0xAF3B78AD690A4375p-63L, 0xAFB51906E75B8661p-63L, 0xB02F0DCBB6E04584p-63L, 0xB0A957366FB7A3C9p-63L,
    0xB123F581D2AC2590p-63L, 0xB19EE8E8C94FEB09p-63L, 0xB21A31A66618FE3Bp-63L, 0xB295CFF5E47DB4A4p-63L,
    0xB311C412A9112489p-63L, 0xB38E0E38419FAE18p-63L, 0xB40AAEA2654B9841p-63L, 0xB487A58CF4A9C180p-63L,
    0xB504F333F9DE6484p-63L, 0xB58297D3A8B9F0D2p-63L, 0xB60093A85ED5F76Cp-63L, 0xB67EE6EEA3B22B8Fp-63L,
    0xB6FD91E328D17791p-63L, 0xB77C94C2C9D725E9p-63L, 0xB7FBEFCA8CA41E7Cp-63L, 0xB87BA337A1743834p-63L,
    0xB8FBAF4762FB9EE9p-63L, 0xB97C143756844DBFp-63L, 0xB9FCD2452C0B9DEBp-63L, 0xBA7DE9AEBE5FEA09p-63L,
    0xBAFF5AB2133E45FBp-63L, 0xBB81258D5B704B6Fp-63L, 0xBC034A7EF2E9FB0Dp-63L, 0xBC85C9C560E7B269p-63L,
    0xBD08A39F580C36BFp-63L, 0xBD8BD84BB67ED483p-63L, 0xBE0F6809860993E2p-63L, 0xBE935317FC378238p-63L,
    0xBF1799B67A731083p-63L, 0xBF9C3C248E2486F8p-63L, 0xC0213AA1F0D08DB0p-63L, 0xC0A6956E8836CA8Dp-63L,
    0xC12C4CCA66709456p-63L, 0xC1B260F5CA0FBB33p-63L, 0xC238D2311E3D6673p-63L, 0xC2BFA0BCFAD907C9p-63L,
    0xC346CCDA24976407p-63L, 0xC3CE56C98D21B15Dp-63L, 0xC4563ECC5334CB33p-63L, 0xC4DE8523C2C07BAAp-63L,
    0xC5672A115506DADDp-63L, 0xC5F02DD6B0BBC3D9p-63L, 0xC67990B5AA245F79p-63L, 0xC70352F04336C51Ep-63L,
    0xC78D74C8ABB9B15Dp-63L, 0xC817F681416452B2p-63L, 0xC8A2D85C8FFE2C45p-63L, 0xC92E1A9D517F0ECCp-63L,
    0xC9B9BD866E2F27A3p-63L, 0xCA45C15AFCC72624p-63L, 0xCAD2265E4290774Ep-63L, 0xCB5EECD3B38597C9p-63L,
    0xCBEC14FEF2727C5Dp-63L, 0xCC799F23D11510E5p-63L, 0xCD078B86503DCDD2p-63L, 0xCD95DA6A9FF06445p-63L,
    0xCE248C151F8480E4p-63L, 0xCEB3A0CA5DC6A55Dp-63L, 0xCF4318CF191918C1p-63L, 0xCFD2F4683F94EEB5p-63L,
    0xD06333DAEF2B2595p-63L, 0xD0F3D76C75C5DB8Dp-63L, 0xD184DF6251699AC6p-63L, 0xD2164C023056BCABp-63L,
    0xD2A81D91F12AE45Ap-63L, 0xD33A5457A3029054p-63L, 0xD3CCF099859AC379p-63L, 0xD45FF29E0972C561p-63L,
    0xD4F35AABCFEDFA1Fp-63L, 0xD5872909AB75D18Ap-63L, 0xD61B5DFE9F9BCE07p-63L, 0xD6AFF9D1E13BA2FEp-63L,
    0xD744FCCAD69D6AF4p-63L, 0xD7DA67311797F56Ap-63L, 0xD870394C6DB32C84p-63L, 0xD9067364D44A929Cp-63L,
    0xD99D15C278AFD7B6p-63L, 0xDA3420ADBA4D8704p-63L, 0xDACB946F2AC9CC72p-63L, 0xDB63714F8E295255p-63L,
    0xDBFBB797DAF23755p-63L, 0xDC9467913A4F1C92p-63L, 0xDD2D818508324C20p-63L, 0xDDC705BCD378F7F0p-63L,
    0xDE60F4825E0E9124p-63L, 0xDEFB4E1F9D1037F2p-63L, 0xDF9612DEB8F04420p-63L, 0xE031430A0D99E627p-63L,
    0xE0CCDEEC2A94E111p-63L, 0xE168E6CFD3295D23p-63L, 0xE2055AFFFE83D369p-63L, 0xE2A23BC7D7D91226p-63L,
    0xE33F8972BE8A5A51p-63L, 0xE3DD444C46499619p-63L, 0xE47B6CA0373DA88Dp-63L, 0xE51A02BA8E26D681p-63L,
    0xE5B906E77C8348A8p-63L, 0xE658797368B3A717p-63L, 0xE6F85AAAEE1FCE22p-63L, 0xE798AADADD5B9CBFp-63L,
    0xE8396A503C4BDC68p-63L, 0xE8DA9958464B42ABp-63L, 0xE97C38406C4F8C57p-63L, 0xEA1E4756550EB27Bp-63L,
    0xEAC0C6E7DD24392Fp-63L, 0xEB63B74317369840p-63L, 0xEC0718B64C1CBDDCp-63L, 0xECAAEB8FFB03AB41p-63L,
    0xED4F301ED9942B84p-63L, 0xEDF3E6B1D418A491p-63L, 0xEE990F980DA3025Bp-63L, 0xEF3EAB20E032BC6Bp-63L,
    0xEFE4B99BDCDAF5CBp-63L, 0xF08B3B58CBE8B76Ap-63L, 0xF13230A7AD094509p-63L, 0xF1D999D8B7708CC1p-63L,
    0xF281773C59FFB13Ap-63L, 0xF329C9233B6BAE9Cp-63L, 0xF3D28FDE3A641A5Bp-63L, 0xF47BCBBE6DB9FDDFp-63L,
    0xF5257D152486CC2Cp-63L, 0xF5CFA433E6537290p-63L, 0xF67A416C733F846Ep-63L, 0xF7255510C4288239p-63L,
    0xF7D0DF730AD13BB9p-63L, 0xF87CE0E5B2094D9Cp-63L, 0xF92959BB5DD4BA74p-63L, 0xF9D64A46EB939F35p-63L,
    0xFA83B2DB722A033Ap-63L, 0xFB3193CC4227C3F4p-63L, 0xFBDFED6CE5F09C49p-63L, 0xFC8EC01121E447BBp-63L,
    0xFD3E0C0CF486C175p-63L, 0xFDEDD1B496A89F35p-63L, 0xFE9E115C7B8F884Cp-63L, 0xFF4ECB59511EC8A5p-63L,
};

static_assert(sizeof(Extended) == 16 && std::numeric_limits<Extended>::digits == 64,
              "the x87 extended format");

// The mantissa's bits of an extended number (read alone, so that the load stays within what the
// store of the number wrote).
[[gnu::always_inline]] inline std::uint64_t MantissaBits(Extended x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// e^x for x <= 0 (not-a-number for not-a-number), within about two units in the last place of the
// extended format and several times faster than std::exp: x = (256k + j) ln2/256 + r with
// |r| <= ln2/512, e^x = 2^k 2^(j/256) e^r, e^r by its Taylor polynomial of degree 5 (the first term
// left out is below a sixth of a unit in the last place) in Estrin's order, for a short chain. 2^k
// is a double, which holds it down to x = -700; below, std::exp answers. Every constant but the
// table's is a double too, a cheaper operand: 256/ln 2 only chooses k and j; ln2/256 is split into a
// 40-bit head (so whole * head is exact) and a tail whose rounding to a double moves r by 1e-24 at
// most; the polynomial's coefficients past the second weigh r^2 < 2e-6 and less.
[[gnu::always_inline]] inline Extended ExpNonPositive(Extended x) {
    if (!(x >= -700.0L))
        return std::exp(x);
    constexpr double kStepsPerLn2 = 0x1.71547652b82fep+8; // 256 / ln 2
    constexpr double kStepHigh = 0xB17217F7D1000000p-72;
    constexpr double kStepLow = 0xCF79ABC9E3B39804p-112;
    // Adding 1.5 * 2^63 rounds to a whole number, which then sits in the mantissa's low bits.
    constexpr double kShifter = 0x1.8p+63;
    const Extended shifted = x * kStepsPerLn2 + kShifter;
    const auto n = static_cast<std::int64_t>(MantissaBits(shifted) - 0xC000000000000000ULL);
    const Extended whole = shifted - kShifter;
    const Extended r = (x - whole * kStepHigh) - whole * kStepLow;
    const Extended r2 = r * r;
    const Extended er = (1.0L + r) + r2 * ((0.5 + r * (1.0 / 6)) + r2 * (1.0 / 24 + r * (1.0 / 120)));
    const auto scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + (n >> 8)) << 52);
    return kExp2Fractions[n & 255] * er * scale;
}

} // namespace kolpex::numeric_detail
