// Tuned for speed because every "=" reads its numbers and writes its result, and the autosave
// that follows writes every record's texts: short texts are read with one multiply or divide
// by an exact power of ten, and values are written from an exact 18-digit expansion made with
// 128-bit integers. The plain path is the C++ library (to_chars, from_chars, strtold in the C
// locale), correctly rounded but slower: it reads texts of more than 19 digits, denormal
// results and values too near a halfway point to decide, writes expansions too near one, and
// does all conversions where there are no 128-bit integers.
#include "core/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <system_error>

#if defined(__GLIBC__)
#include <locale.h>
#endif

// The exact decimal conversions work on the bits of the x87 extended format with 128-bit
// integers; elsewhere the C++ library converts.
#if defined(__x86_64__) && defined(__SIZEOF_INT128__)
#define VELTOX_INT128_DECIMAL 1
#else
// With 0 here ConvertWithPow10 answers nullopt for every call and Expand18 goes straight to
// Expand18Slowly, so the callers stay the same in both builds.
#define VELTOX_INT128_DECIMAL 0
#endif

namespace veltox {
namespace {

using Ext = long double;

// 10^19 is the last power of ten below 2^64 (about 1,84 * 10^19). The entries serve as bounds for
// 15- and 18-digit integers and as the divisors that cut digits off in FixedPointText.
constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// Powers of ten up to 10^27 are exact in the extended format (5^27 < 2^64), so one multiply or
// divide by them rounds correctly.
constexpr Ext kExtPow10[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                               1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                               1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Independent of the locale and defined for a negative char, where std::isdigit would not be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- reading ----

// Correctly rounded conversion of "<digits>e<exponent>" for what the fast path cannot do.
// Neither the process locale nor errno or the floating-point flags may be affected by it.
ParseStatus ConvertSlowly(const std::string& normalized, long long leadExponent, Ext& result) {
  // ArithmeticFailure copies errno when it is made, and FailureReportFor takes EDOM there for a
  // bad argument, so an ERANGE left by strtold or a lost EDOM would change which message is shown.
  const int savedErrno = errno;
  // The whole environment, not just the flags: MinGW-w64's fesetexceptflag also clears the SSE
  // exception masks, so later arithmetic would trap.
  std::fenv_t savedEnvironment;
  std::fegetenv(&savedEnvironment);
  ParseStatus status = ParseStatus::Ok;
  bool done = false;
#if defined(__GLIBC__)
  // Made once, on the first slow conversion, even with several threads, and kept for the life of
  // the process. Should newlocale fail, done stays false and from_chars below does the work.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  if (cLocale != static_cast<locale_t>(nullptr)) {
    // strtold keeps denormal results (with ERANGE), which from_chars would throw away.
    result = strtold_l(normalized.c_str(), nullptr, cLocale);
    // The text holds just digits and an exponent, so an infinity can come from nothing but a value
    // too large.
    if (std::isinf(result)) status = ParseStatus::Overflow;
    done = true;
  }
#elif defined(_WIN32)
  // MinGW-w64's strtold is its own, correct for the extended type (its from_chars reads a
  // double), and the text has no decimal point for the locale to read differently.
  result = std::strtold(normalized.c_str(), nullptr);
  if (std::isinf(result)) status = ParseStatus::Overflow;
  done = true;
#endif
  if (!done) {
    const char* first = normalized.data();
    auto [ptr, ec] = std::from_chars(first, first + normalized.size(), result);
    (void)ptr;
    // from_chars reports too large and too small with the same code and leaves result unset. The
    // exponent of the leading digit tells them apart: for 1E4999 it is 4999, an overflow, and for
    // 1E-4999 it is -4999, which becomes 0.
    if (ec == std::errc::result_out_of_range) {
      if (leadExponent > 0) {
        status = ParseStatus::Overflow;
      } else {
        result = 0;
      }
    } else if (ec != std::errc()) {
      status = ParseStatus::NotNumber;
    }
  }
  // Put back after every conversion path, so neither the inexact flag nor an ERANGE of the
  // conversion outlives the call.
  std::fesetenv(&savedEnvironment);
  errno = savedErrno;
  return status;
}

// ---- powers of ten ----

#if VELTOX_INT128_DECIMAL
using U128 = unsigned __int128;

// 10^q ~ mantissa * 2^exp2 with the mantissa in [2^127, 2^128).
struct Pow10Approx {
  // The top bit is set, so a product of two such mantissas loses at most one leading bit of
  // precision, which a single shift restores.
  U128 mantissa;
  int exp2;
  // True when mantissa * 2^exp2 is the power itself; then a remainder of exactly one half is a
  // real tie, and no margin around the halfway point is needed.
  bool exact;
};

// 10^(56i) for i = -90..90, rounded to nearest 128-bit mantissas (ties up). Made with exact
// integer arithmetic by:
//   for i in range(-90, 91):
//       n = 56 * i
//       if n >= 0:
//           s = (10**n).bit_length() - 128
//           m = (10**n + (1 << s - 1)) >> s if s > 0 else 10**n << -s
//       else:
//           d = 10**-n; k = d.bit_length() + 127
//           if (1 << k) // d < 1 << 127: k += 1
//           m, s = ((1 << k + 1) // d + 1) // 2, -k
//       if m == 1 << 128: m, s = m >> 1, s + 1
//       print(hex(m >> 64), hex(m & (1 << 64) - 1), s, n)
struct CoarsePow10 {
  // Two halves, since C++ has no literal for a 128-bit integer; Pow10 joins them as hi * 2^64 +
  // lo.
  std::uint64_t hi;
  std::uint64_t lo;
  int exp2;
};
// 56 is the widest step the exact table below can bridge: 5^55 fits in 128 bits and 5^56 does not.
// Thus a power needs at most one rounded factor.
constexpr int kCoarseStep = 56;
// Index 0 stands for i = -90, so Pow10 subtracts this to find its entry: 10^0 is at index 90.
constexpr int kCoarseFirst = -90;
constexpr CoarsePow10 kCoarsePow10[] = {
    {0xB2D31BF022977FD8ULL, 0xBF034C011F5000DEULL, -16870},  // 10^-5040
    {0xB6536903BF8F2BDAULL, 0x2B55C9E70E00C558ULL, -16684},  // 10^-4984
    {0xB9E5428330737362ULL, 0xBDDB2DFDE3F8A6E3ULL, -16498},  // 10^-4928
    {0xBD89006346A9A34DULL, 0x88227FDFC13AB53EULL, -16312},  // 10^-4872
    {0xC13EFC51ADE7DF64ULL, 0xE05FE4207CA3D508ULL, -16126},  // 10^-4816
    {0xC50791BD8DD72EDBULL, 0x3C55F3F947FEF0E9ULL, -15940},  // 10^-4760
    {0xC8E31DE056F89C19ULL, 0x0915564D8AB057EEULL, -15754},  // 10^-4704
    {0xCCD1FFC6BBA63E21ULL, 0x801E38463183FC89ULL, -15568},  // 10^-4648
    {0xD0D49859D60D40A3ULL, 0xCFADF6B2AA7C4F44ULL, -15382},  // 10^-4592
    {0xD4EB4A687C0253E8ULL, 0x9E601E707A2C3488ULL, -15196},  // 10^-4536
    {0xD9167AB0C1965798ULL, 0xA8EDFFDCCFE4DB4CULL, -15010},  // 10^-4480
    {0xDD568FE9AB559344ULL, 0xB17CD86E7FCECE75ULL, -14824},  // 10^-4424
    {0xE1ABF2CD11206610ULL, 0x1151250681D59706ULL, -14638},  // 10^-4368
    {0xE6170E21B2910457ULL, 0x025A8E1E5DBB41D6ULL, -14452},  // 10^-4312
    {0xEA984EC57DE69F13ULL, 0x66E849253E5DA0C2ULL, -14266},  // 10^-4256
    {0xEF3023B80A732D93ULL, 0xF5A7800F23EF67B8ULL, -14080},  // 10^-4200
    {0xF3DEFE25478E074AULL, 0x0E85FC7F4EDBD3CBULL, -13894},  // 10^-4144
    {0xF8A551706112897CULL, 0x4268A54F70BD28C5ULL, -13708},  // 10^-4088
    {0xFD83933EDA772C0BULL, 0x5052E9289F0F2333ULL, -13522},  // 10^-4032
    {0x813D1DC1F0C754D6ULL, 0x01B02378A405B421ULL, -13335},  // 10^-3976
    {0x83C4E245ED051DC1ULL, 0xB782DB1FC6ABA49BULL, -13149},  // 10^-3920
    {0x86595584116CAF3CULL, 0x4250BE2EEBA87D15ULL, -12963},  // 10^-3864
    {0x88FAB70D8B44952AULL, 0x3F1F93F1943CA9B6ULL, -12777},  // 10^-3808
    {0x8BA947B223E5783EULL, 0x2C87F18B39478AA3ULL, -12591},  // 10^-3752
    {0x8E6549867DA7D11AULL, 0x4054F5360249EBD1ULL, -12405},  // 10^-3696
    {0x912EFFEA7015B2C5ULL, 0xC1187FA0C18ADBBEULL, -12219},  // 10^-3640
    {0x9406AF8F83FD6265ULL, 0x4B4DE34E0EBC3E06ULL, -12033},  // 10^-3584
    {0x96EC9E7F9004839BULL, 0xAC73F0226EFF5EA1ULL, -11847},  // 10^-3528
    {0x99E11423765EC1D0ULL, 0x2184706EA46A4C38ULL, -11661},  // 10^-3472
    {0x9CE4594A044E0F1BULL, 0xDDADB80577B906BEULL, -11475},  // 10^-3416
    {0x9FF6B82EF415D222ULL, 0x60DBD8AA443B560FULL, -11289},  // 10^-3360
    {0xA3187C82120DACE6ULL, 0x7401C6F091F87727ULL, -11103},  // 10^-3304
    {0xA649F36E8583E81AULL, 0x4D5B32F713D7F477ULL, -10917},  // 10^-3248
    {0xA98B6BA23E2300C7ULL, 0xB4B39DD9DDB8D317ULL, -10731},  // 10^-3192
    {0xACDD3555869159D1ULL, 0xEC41C1793D69D0D1ULL, -10545},  // 10^-3136
    {0xB03FA252BD05A815ULL, 0x3CA5A7540D9D56C9ULL, -10359},  // 10^-3080
    {0xB3B305FE328E571FULL, 0x92E1BC1FBB33F18DULL, -10173},  // 10^-3024
    {0xB737B55E31CDDE04ULL, 0xA908FD4A88728B6BULL, -9987},   // 10^-2968
    {0xBACE07232DF1C802ULL, 0x7C4C65D15C614C56ULL, -9801},   // 10^-2912
    {0xBE7653B01AAE13E5ULL, 0xEF84CC99CB4C5D18ULL, -9615},   // 10^-2856
    {0xC230F522EE0A7FC2ULL, 0xCFC147ADE4843A24ULL, -9429},   // 10^-2800
    {0xC5FE475D4CD35CFFULL, 0x4668677D5F46C29CULL, -9243},   // 10^-2744
    {0xC9DEA80D6283A34CULL, 0x474B3CB1FE1D6A80ULL, -9057},   // 10^-2688
    {0xCDD276B6E582284FULL, 0xD6EA3B733029EF0CULL, -8871},   // 10^-2632
    {0xD1DA14BC489025EAULL, 0x3736730A9E47FEF9ULL, -8685},   // 10^-2576
    {0xD5F5E5681A4B9285ULL, 0x3D24E68DC1027247ULL, -8499},   // 10^-2520
    {0xDA264DF693AC3E30ULL, 0x742AB8F3864562C9ULL, -8313},   // 10^-2464
    {0xDE6BB59F56672CDAULL, 0x8C119F3680212414ULL, -8127},   // 10^-2408
    {0xE2C6859F5C284230ULL, 0x43190B523F872B9DULL, -7941},   // 10^-2352
    {0xE7372943179706FCULL, 0x2A0969BF88679396ULL, -7755},   // 10^-2296
    {0xEBBE0DF0C8201AC5ULL, 0x131565BE33DDA91AULL, -7569},   // 10^-2240
    {0xF05BA3330181C750ULL, 0xCCFB1CC2EF1F44DFULL, -7383},   // 10^-2184
    {0xF5105AC3681F2716ULL, 0x5F8385B3A882FF4CULL, -7197},   // 10^-2128
    {0xF9DCA895A3226409ULL, 0x166C15F456786C27ULL, -7011},   // 10^-2072
    {0xFEC102E2857BC1F9ULL, 0x6C656C3B1F2C9D92ULL, -6825},   // 10^-2016
    {0x81DEF119B76837C8ULL, 0xFA70B9A2CA60B004ULL, -6638},   // 10^-1960
    {0x8469E0B6F2B8BD9BULL, 0x6A22490E8E9EC98CULL, -6452},   // 10^-1904
    {0x87018EEFB53C6325ULL, 0x69138459B0FA72D4ULL, -6266},   // 10^-1848
    {0x89A63BA4C497B50EULL, 0x6C83AD1260FF20F5ULL, -6080},   // 10^-1792
    {0x8C5827F711735B46ULL, 0xD82EF2860273DE8EULL, -5894},   // 10^-1736
    {0x8F17964DFC3961F2ULL, 0x416D7F9AB1E67580ULL, -5708},   // 10^-1680
    {0x91E4CA5DB93DBFECULL, 0x56700866B85D57FFULL, -5522},   // 10^-1624
    {0x94C0092DD4EF9511ULL, 0x43CF71D5C4FD7868ULL, -5336},   // 10^-1568
    {0x97A9991FD8B3AFC0ULL, 0x387898A6E22F821CULL, -5150},   // 10^-1512
    {0x9AA1C1F6110C0DD0ULL, 0x8F8857E875E7774FULL, -4964},   // 10^-1456
    {0x9DA8CCDA75B341B5ULL, 0xA5C58D5F91A476D8ULL, -4778},   // 10^-1400
    {0xA0BF0465B455E921ULL, 0x6E1F7F1642EBAAC8ULL, -4592},   // 10^-1344
    {0xA3E4B4A65E97B76AULL, 0xFAD2BE1679765F27ULL, -4406},   // 10^-1288
    {0xA71A2B283C14FBA6ULL, 0x800CFAB80C4E2EB1ULL, -4220},   // 10^-1232
    {0xAA5FB6FBC115010BULL, 0x850B0C5976B21028ULL, -4034},   // 10^-1176
    {0xADB5A8BDAAA53051ULL, 0x61363686961A41E5ULL, -3848},   // 10^-1120
    {0xB11C529EC0D87268ULL, 0xC6F075C4B81FC72DULL, -3662},   // 10^-1064
    {0xB494086BBFEA00C3ULL, 0xB4E4BE5B6455EF96ULL, -3476},   // 10^-1008
    {0xB81D1F9569068D8EULL, 0x24D256C540A50309ULL, -3290},   // 10^-952
    {0xBBB7EF38BB827F2DULL, 0x6D4AA5B50BB5DC0DULL, -3104},   // 10^-896
    {0xBF64D0275747DE70ULL, 0x925624C0D7D93317ULL, -2918},   // 10^-840
    {0xC3241CF0094A8E70ULL, 0x8E5A2E5116BAF191ULL, -2732},   // 10^-784
    {0xC6F631E782D57096ULL, 0xB0560C246F90E9E8ULL, -2546},   // 10^-728
    {0xCADB6D313C8736FCULL, 0x2FFFF1289A804C5BULL, -2360},   // 10^-672
    {0xCED42EC885D9DBBEULL, 0xA855E127113C887CULL, -2174},   // 10^-616
    {0xD2E0D889C213FD60ULL, 0xE00BAD8DFC0D8C8EULL, -1988},   // 10^-560
    {0xD701CE3BD387BF47ULL, 0xC654D07271E6C3A0ULL, -1802},   // 10^-504
    {0xDB377599B6074244ULL, 0x84C663CEE6B86E7CULL, -1616},   // 10^-448
    {0xDF82365C497B5453ULL, 0xCB285CEB2FED040EULL, -1430},   // 10^-392
    {0xE3E27A444D8D98B7ULL, 0xFD1B1B2308169B25ULL, -1244},   // 10^-336
    {0xE858AD248F5C22C9ULL, 0xD1B3400F8F9CFF69ULL, -1058},   // 10^-280
    {0xECE53CEC4A314EBDULL, 0xA4F8BF5635246428ULL, -872},    // 10^-224
    {0xF18899B1BC3F8CA1ULL, 0xDC44E6C3CB279AC2ULL, -686},    // 10^-168
    {0xF64335BCF065D37DULL, 0x4D4617B5FF4A16D6ULL, -500},    // 10^-112
    {0xFB158592BE068D2EULL, 0xEED6E2F0F0D56713ULL, -314},    // 10^-56
    {0x8000000000000000ULL, 0x0000000000000000ULL, -127},    // 10^0
    {0x82818F1281ED449FULL, 0xBFF8F10E7A8921A4ULL, 59},      // 10^56
    {0x850FADC09923329EULL, 0x03E2CF6BC604DDB0ULL, 245},     // 10^112
    {0x87AA9AFF79042286ULL, 0x90FB44D2F05D0843ULL, 431},     // 10^168
    {0x8A5296FFE33CC92FULL, 0x82BD6B70D99AAA70ULL, 617},     // 10^224
    {0x8D07E33455637EB2ULL, 0xDB0B487B6423E1E8ULL, 803},     // 10^280
    {0x8FCAC257558EE4E6ULL, 0x213A4F0AA5E8A7B2ULL, 989},     // 10^336
    {0x929B7871DE7F22B9ULL, 0x1C306F5D1B0B5FDFULL, 1175},    // 10^392
    {0x957A4AE1EBF7F3D3ULL, 0xA7EA9C8838CE9437ULL, 1361},    // 10^448
    {0x9867806127ECE4F4ULL, 0xBF1D49CACCCD5E68ULL, 1547},    // 10^504
    {0x9B63610BB9243E46ULL, 0x655494C5C95D77F2ULL, 1733},    // 10^560
    {0x9E6E366733F85561ULL, 0x02E008393FD60B56ULL, 1919},    // 10^616
    {0xA1884B69ADE24964ULL, 0x55E04DBA4B3BD4DEULL, 2105},    // 10^672
    {0xA4B1EC80F47C84ADULL, 0x44B222741EB1EBBFULL, 2291},    // 10^728
    {0xA7EB6799E8AEC999ULL, 0x1CF4A5C3BC09FA6FULL, 2477},    // 10^784
    {0xAB350C27FEB90ACCULL, 0x3C4A575151B294DDULL, 2663},    // 10^840
    {0xAE8F2B2CE3D5DBE9ULL, 0x870A8D87239D8F35ULL, 2849},    // 10^896
    {0xB1FA17404A30E5E8ULL, 0xDD929F09C3EFF5ADULL, 3035},    // 10^952
    {0xB5762497DBF17A9EULL, 0x1931B583A9431D7EULL, 3221},    // 10^1008
    {0xB903A90F561D25E2ULL, 0xE30DB03E0F8DD286ULL, 3407},    // 10^1064
    {0xBCA2FC30CC19F090ULL, 0x9EB5CB19647508C5ULL, 3593},    // 10^1120
    {0xC054773D149BF26BULL, 0x24BD4C00042AD125ULL, 3779},    // 10^1176
    {0xC418753460CDCCA9ULL, 0x7EA30DBD7EA479E3ULL, 3965},    // 10^1232
    {0xC7EF52DEFE87B751ULL, 0x764F4CF916B4DECEULL, 4151},    // 10^1288
    {0xCBD96ED6466CF081ULL, 0xBEB7FBDC1CBE8B37ULL, 4337},    // 10^1344
    {0xCFD7298DB6CB9672ULL, 0xDCE472C619AA3F63ULL, 4523},    // 10^1400
    {0xD3E8E55C3C1F43D0ULL, 0xE47DEFC14A406E50ULL, 4709},    // 10^1456
    {0xD80F0685A81B2A81ULL, 0xB7157C60A24A056AULL, 4895},    // 10^1512
    {0xDC49F3445824E360ULL, 0xFB0B98F6BBC4F0CCULL, 5081},    // 10^1568
    {0xE09A13D30C2DBA62ULL, 0xC6C6C1764E047E15ULL, 5267},    // 10^1624
    {0xE4FFD276EEDCE658ULL, 0x87E8DCFC09DBC33BULL, 5453},    // 10^1680
    {0xE97B9B89D001DAB3ULL, 0xB1A3642A8DA3CF50ULL, 5639},    // 10^1736
    {0xEE0DDD84924AB88CULL, 0x2D4070F33B21AB7CULL, 5825},    // 10^1792
    {0xF2B70909CD3FD35CULL, 0xA2BF0C63A814E04FULL, 6011},    // 10^1848
    {0xF77790F0A48A45CEULL, 0x08F13995CF9C2748ULL, 6197},    // 10^1904
    {0xFC4FEA4FD590B40AULL, 0x7A37993EB21444FBULL, 6383},    // 10^1960
    {0x80A046447E3D49F1ULL, 0xB7B1ADA9CDEBA84EULL, 6570},    // 10^2016
    {0x8324F8AA08D7D411ULL, 0x0CC6866C5D69B2CCULL, 6756},    // 10^2072
    {0x85B64A659077660EULL, 0x7FE2B4308DCBF1A4ULL, 6942},    // 10^2128
    {0x88547ABB1D8E5BD9ULL, 0x1D73EF3EAAC3C964ULL, 7128},    // 10^2184
    {0x8AFFCA2BD1F88549ULL, 0x1E34291B1EF566C7ULL, 7314},    // 10^2240
    {0x8DB87A7C1E56D873ULL, 0x9E9383D73D486882ULL, 7500},    // 10^2296
    {0x907ECEBA168949B3ULL, 0x9CC5EE51962C011AULL, 7686},    // 10^2352
    {0x93530B43E5E2C129ULL, 0x413407CFEEAC9744ULL, 7872},    // 10^2408
    {0x963575CE63B6332DULL, 0x7EFA7D29C44E11B7ULL, 8058},    // 10^2464
    {0x9926556BC8DEFE43ULL, 0x5A848859645D1C70ULL, 8244},    // 10^2520
    {0x9C25F29286E9DDB6ULL, 0x51EDEA897B34601FULL, 8430},    // 10^2576
    {0x9F3497244186FCA4ULL, 0xB50008D92529E91FULL, 8616},    // 10^2632
    {0xA2528E74EAF101FCULL, 0xF09E780BCC8238D9ULL, 8802},    // 10^2688
    {0xA580255203F84B47ULL, 0x3A5828869701A166ULL, 8988},    // 10^2744
    {0xA8BDAA0A0064FA44ULL, 0x8B231A70EB5444CEULL, 9174},    // 10^2800
    {0xAC0B6C73D065F8CCULL, 0xFA1BDE1F473556A5ULL, 9360},    // 10^2856
    {0xAF69BDF68FC6A740ULL, 0x7730E00421DA4D55ULL, 9546},    // 10^2912
    {0xB2D8F1915BA88CA5ULL, 0x7F959CB702329D14ULL, 9732},    // 10^2968
    {0xB6595BE34F821493ULL, 0x40C3A071220F5568ULL, 9918},    // 10^3024
    {0xB9EB5333AA272E9BULL, 0x11C48D02B8326BD4ULL, 10104},   // 10^3080
    {0xBD8F2F7A1BA47D6DULL, 0x566765461BD2F61CULL, 10290},   // 10^3136
    {0xC1454A673CB9B1CEULL, 0xB889018E4F6E9A52ULL, 10476},   // 10^3192
    {0xC50DFF6D30C3AEFCULL, 0xF85333A94848659FULL, 10662},   // 10^3248
    {0xC8E9ABC872EB2BC1ULL, 0x1A1AEAE7CF8A9D3EULL, 10848},   // 10^3304
    {0xCCD8AE88CF70AD84ULL, 0x12E29F09D906160AULL, 11034},   // 10^3360
    {0xD0DB689A89F2F9B1ULL, 0xDF7601457CA20B36ULL, 11220},   // 10^3416
    {0xD4F23CCFB1916DF5ULL, 0xCBDCD02F23CC7690ULL, 11406},   // 10^3472
    {0xD91D8FE9A3D019CCULL, 0x44289DD21B589D7BULL, 11592},   // 10^3528
    {0xDD5DC8A2BF27F3F7ULL, 0x95AA118EC1D08318ULL, 11778},   // 10^3584
    {0xE1B34FB846321D04ULL, 0x72C4D2CAD73B0A7BULL, 11964},   // 10^3640
    {0xE61E8FF47461CDA9ULL, 0xE20A88F1134F906DULL, 12150},   // 10^3696
    {0xEA9FF638C54554E1ULL, 0xC7C91D5C341ED39EULL, 12336},   // 10^3752
    {0xEF37F1886F4B6690ULL, 0xF659EDE2159A45EDULL, 12522},   // 10^3808
    {0xF3E6F313130EF0EFULL, 0x78D946BAB954B82FULL, 12708},   // 10^3864
    {0xF8AD6E3FA030BD15ULL, 0xC9B1474D8F89C26AULL, 12894},   // 10^3920
    {0xFD8BD8B770CB469EULL, 0x6B1D2745340E7B15ULL, 13080},   // 10^3976
    {0x81415538CE493BD5ULL, 0xF22E502FCDD4BCA2ULL, 13267},   // 10^4032
    {0x83C92EDF425B292DULL, 0x7C1735FC3B813C8DULL, 13453},   // 10^4088
    {0x865DB7A9CCD2839EULL, 0x0367500A8E9A1790ULL, 13639},   // 10^4144
    {0x88FF2F2BADE74531ULL, 0xC9AC50475E25293AULL, 13825},   // 10^4200
    {0x8BADD636CC48B341ULL, 0x0879B2E5F6EE8B1DULL, 14011},   // 10^4256
    {0x8E69EEE1F23F2BE5ULL, 0x2F33C652BD12FAB8ULL, 14197},   // 10^4312
    {0x9133BC8F2A130FE5ULL, 0xAD6A6308A8E8B557ULL, 14383},   // 10^4368
    {0x940B83F23A55842AULL, 0x9DBAA465EFE141A1ULL, 14569},   // 10^4424
    {0x96F18B1742AAD751ULL, 0x888C9AB2FC5B3437ULL, 14755},   // 10^4480
    {0x99E6196979B978F1ULL, 0xBA00864671D10540ULL, 14941},   // 10^4536
    {0x9CE977BA0CE3A0BDULL, 0x61D59D402AAE4FEAULL, 15127},   // 10^4592
    {0x9FFBF04722750449ULL, 0x803C1CD864033781ULL, 15313},   // 10^4648
    {0xA31DCEC2FEF14B30ULL, 0xA28A151725A55E11ULL, 15499},   // 10^4704
    {0xA64F605B4E3352CDULL, 0x5B8452AF2302FE14ULL, 15685},   // 10^4760
    {0xA990F3C09110C544ULL, 0x82B84CABC828BF94ULL, 15871},   // 10^4816
    {0xACE2D92DB0390B59ULL, 0x8D29DD5122E4278DULL, 16057},   // 10^4872
    {0xB045626FB50A35E7ULL, 0x58F8FDE02C03A6C7ULL, 16243},   // 10^4928
    {0xB3B8E2EDA91A232DULL, 0xD950102978DBD100ULL, 16429},   // 10^4984
    {0xB73DAFB09D35DDCBULL, 0x361F808871407683ULL, 16615},   // 10^5040
};
constexpr int kPow10Min = kCoarseFirst * kCoarseStep;
// The last coarse power reaches 55 further through the fine table: (-90 + 181) * 56 - 1 = 5095,
// while the lower bound is the first coarse power itself, -5040.
constexpr int kPow10Max =
    (kCoarseFirst + static_cast<int>(std::size(kCoarsePow10))) * kCoarseStep - 1;

constexpr int CountLeadingZeros(U128 x) {
  // A zero high half adds its own 64 zeros to those of the low half: for 5 that is 64 + 61 = 125.
  const auto hi = static_cast<std::uint64_t>(x >> 64);
  return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// 10^r = 5^r * 2^r exactly, for r = 0..55 (5^55 < 2^128).
struct FinePow10 {
  U128 mantissa;
  int exp2;
};
// Built at compile time. r = 1 gives five = 5 and lz = 125, hence mantissa 5 * 2^125 and exp2 = 1
// - 125 = -124, and the product is 10.
constexpr auto kFinePow10 = [] {
  std::array<FinePow10, kCoarseStep> t{};
  U128 five = 1;
  for (int r = 0; r < kCoarseStep; ++r) {
    const int lz = CountLeadingZeros(five);
    t[static_cast<std::size_t>(r)] = {five << lz, r - lz};
    // After the last entry this wraps past 2^128; the value is unsigned and no longer used.
    five *= 5;
  }
  return t;
}();

// Top 128 bits of a 128 x 128-bit product of normalized mantissas, normalized again.
U128 MultiplyHigh(U128 a, U128 b, int& exp2) {
  // Schoolbook multiplication on 64-bit halves. mid gathers the three parts that land in bits 64
  // to 127 of the product; their sum stays below 3 * 2^64, so the carry for hi stands in its upper
  // half.
  const auto a1 = static_cast<std::uint64_t>(a >> 64), a0 = static_cast<std::uint64_t>(a);
  const auto b1 = static_cast<std::uint64_t>(b >> 64), b0 = static_cast<std::uint64_t>(b);
  const U128 p11 = static_cast<U128>(a1) * b1, p10 = static_cast<U128>(a1) * b0;
  const U128 p01 = static_cast<U128>(a0) * b1, p00 = static_cast<U128>(a0) * b0;
  const U128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p10) + static_cast<std::uint64_t>(p01);
  U128 hi = p11 + (p10 >> 64) + (p01 >> 64) + (mid >> 64);
  // Dropping the lower 128 bits of the product is made up for in the exponent.
  exp2 += 128;
  // Both factors are at least 2^127, so the product is at least 2^254 and one shift at most is
  // missing. The bit shifted in is the top one of the discarded half, bit 63 of mid.
  if ((hi >> 127) == 0) {
    hi = (hi << 1) | (static_cast<std::uint64_t>(mid) >> 63);
    exp2 -= 1;
  }
  return hi;
}

// Exact for 0 <= q <= 55; otherwise within 2^-126 of 10^q relative.
Pow10Approx Pow10(int q) {
  int i = q / kCoarseStep;
  // Integer division rounds towards zero, but r has to be 0 to 55. For q = -1 the quotient 0
  // becomes -1 and r = 55, so 10^-1 is built as 10^-56 * 10^55.
  if (q % kCoarseStep < 0) --i;
  const int r = q - i * kCoarseStep;
  const FinePow10& fine = kFinePow10[static_cast<std::size_t>(r)];
  // No coarse factor, no rounding: the fine entry is the whole answer.
  if (i == 0) return {fine.mantissa, fine.exp2, true};
  const CoarsePow10& coarse = kCoarsePow10[i - kCoarseFirst];
  // MultiplyHigh adds its own shift to this sum. For q = 100, i = 1 and r = 44, so the factors are
  // 10^56 and 10^44.
  int exp2 = coarse.exp2 + fine.exp2;
  const U128 m =
      MultiplyHigh((static_cast<U128>(coarse.hi) << 64) | coarse.lo, fine.mantissa, exp2);
  return {m, exp2, false};
}

// A 64-bit integer times a power of ten: the top 128 bits of the 192-bit product (in
// [2^126, 2^128)) and its lowest 64 bits.
struct Product192 {
  U128 high;
  // Needed to tell an exact tie from a value just above it: a remainder of one half in high with
  // low not 0 lies above the half.
  std::uint64_t low;
};

Product192 MultiplyByPow10(std::uint64_t m, const Pow10Approx& p) {
  // m must have its top bit set for the range of high to hold. lower >> 64 is the carry into the
  // upper product, and that sum cannot overflow, as the whole product is below 2^192.
  const U128 upper = static_cast<U128>(m) * static_cast<std::uint64_t>(p.mantissa >> 64);
  const U128 lower = static_cast<U128>(m) * static_cast<std::uint64_t>(p.mantissa);
  return {upper + (lower >> 64), static_cast<std::uint64_t>(lower)};
}

struct ExtendedBits {
  // The x87 format stores its leading 1 bit explicitly, so a normal number has bit 63 set.
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  // Fills the object up to sizeof(Ext), of which the number itself takes 10 bytes; std::bit_cast
  // needs both sizes equal.
  std::uint8_t padding[sizeof(Ext) - 10];
};
static_assert(sizeof(ExtendedBits) == sizeof(Ext));
#endif  // VELTOX_INT128_DECIMAL

// mantissa * 10^exp10 rounded to the nearest extended value, when the product is far enough
// from a halfway point to be decided with 128-bit powers of ten; nullopt otherwise.
std::optional<ParseStatus> ConvertWithPow10(std::uint64_t mantissa, long long exp10, Ext& result) {
#if VELTOX_INT128_DECIMAL
  // Exponents outside the tables go to the slow path, which sorts out overflow and results near
  // zero.
  if (exp10 < kPow10Min || exp10 > kPow10Max) return std::nullopt;
  const Pow10Approx p = Pow10(static_cast<int>(exp10));
  // mantissa must not be 0, or lz would be 64 and the shift undefined; ParseNumberText returns
  // before this for a zero.
  const int lz = std::countl_zero(mantissa);
  const Product192 z = MultiplyByPow10(mantissa << lz, p);
  // value = (z.high * 2^64 + z.low) * 2^(p.exp2 - lz)
  const int restBits = (z.high >> 127) != 0 ? 64 : 63;
  // restBits is chosen so that top gets exactly 64 bits with the first one set, whether the
  // product began at bit 127 or at bit 126.
  std::uint64_t top = static_cast<std::uint64_t>(z.high >> restBits);
  const U128 rest = z.high & ((static_cast<U128>(1) << restBits) - 1);
  const U128 half = static_cast<U128>(1) << (restBits - 1);
  int exp2 = p.exp2 - lz + 64 + restBits;  // value ~ top * 2^exp2
  // An inexact power puts z.high off by a few units, so a remainder within 64 units of one half
  // could belong on either side of it. A remainder near 0 does no harm: from just below or just
  // above, the value rounds to the same top.
  if (!p.exact && (rest > half ? rest - half : half - rest) <= 64) return std::nullopt;
  // Nearest, ties to even. Equality gets this far just with an exact power; then a low that is not
  // 0 means more than a half, and in a true tie an odd top goes up.
  if (rest > half || (rest == half && (z.low != 0 || (top & 1) != 0))) {
    // All 64 bits were ones and the increment wrapped to 0: the value is now 2^64, written as 2^63
    // with the exponent one higher.
    if (++top == 0) {
      top = 1ULL << 63;
      ++exp2;
    }
  }
  // The first bit of top weighs 2^(exp2 + 63), and 16383 is the bias of the format. For a value of
  // 1, top is 2^63 and exp2 is -63, giving 16383.
  const long long biased = static_cast<long long>(exp2) + 63 + 16383;
  // 0x7FFF is the exponent of infinities and NaNs, so no finite value can carry it.
  if (biased >= 0x7FFF) return ParseStatus::Overflow;
  // A denormal has fewer mantissa bits, so top was rounded at the wrong place for it and the slow
  // path has to start again from the text.
  if (biased <= 0) return std::nullopt;  // denormal range
  // Built without a sign; ParseNumberText applies it.
  result = std::bit_cast<Ext>(ExtendedBits{top, static_cast<std::uint16_t>(biased), {}});
  return ParseStatus::Ok;
#else
  (void)mantissa;
  (void)exp10;
  (void)result;
  return std::nullopt;
#endif
}

// ---- writing ----

// A positive finite value rounded to 18 significant digits: value ~ digits * 10^(exp10 - 17),
// 10^17 <= digits < 10^18.
struct Decimal18 {
  // 12,5 is held as 125000000000000000 with exp10 = 1.
  std::uint64_t digits;
  int exp10;
};

Decimal18 Expand18Slowly(Ext v) {
  // "d.ddddddddddddddddde+x", independent of the locale.
  char buf[64];
  // One digit before the point and 17 after it make the 18. At most 25 characters come out, with a
  // four-digit exponent and its sign, so the buffer suffices.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
  Decimal18 d{0, 0};
  const char* p = buf;
  // The point is skipped as a non-digit, so the 18 digits run together into one integer.
  for (; p != res.ptr && *p != 'e'; ++p)
    if (IsDigit(*p)) d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
  if (p != res.ptr) ++p;
  bool negative = false;
  if (p != res.ptr && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int e = 0;
  for (; p != res.ptr; ++p) e = e * 10 + (*p - '0');
  d.exp10 = negative ? -e : e;
  return d;
}

// Ties at the 18th digit go to even, as the library does; a product too close to a halfway
// point to be decided with 128-bit powers of ten goes to the library.
Decimal18 Expand18(Ext v) {
#if VELTOX_INT128_DECIMAL
  const ExtendedBits bits = std::bit_cast<ExtendedBits>(v);
  // The mask drops the sign bit; the callers pass absolute values that are finite and not 0.
  const int biased = bits.signExponent & 0x7FFF;
  std::uint64_t m = bits.mantissa;
  int e2;  // v = m * 2^(e2 - 63), 2^e2 <= v < 2^(e2+1)
  if (biased != 0 && (m >> 63) != 0) {
    e2 = biased - 16383;
  } else if (biased == 0 && m != 0) {
    // A denormal has no leading 1 bit; shifting one into place lowers the exponent by the same
    // count, from the fixed -16382 of this range.
    const int lz = std::countl_zero(m);
    m <<= lz;
    e2 = -16382 - lz;
  } else {
    // Bit patterns that are neither normal nor denormal are left to the library.
    return Expand18Slowly(v);
  }
  // floor(e2 * log10(2)), possibly one off for huge exponents; corrected below.
  int x = static_cast<int>((static_cast<long long>(e2) * 1292913986LL) >> 32);
  // The estimate belongs to 2^e2, while v may reach almost twice that. For 10, e2 = 3 gives x = 0,
  // the scaled value 10^18 is one digit too long, and a second pass runs with x = 1. If no pass
  // settles it, the library does.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Scaling by 10^(17 - x) brings v between 10^17 and 10^18, where its integer part is the 18
    // digits wanted.
    const Pow10Approx p = Pow10(17 - x);
    const Product192 z = MultiplyByPow10(m, p);
    // Follows from v = m * 2^(e2 - 63) and the 64 bits below high. For v = 1 and x = 0 the power
    // 10^17 has exp2 = -71, which gives 70.
    const int fractionBits = -(p.exp2 + e2 + 1);  // of z.high, whose value is v * 10^(17-x)
    // An 18-digit integer part leaves about 70 fraction bits, so a count outside these bounds goes
    // to the library; the bounds also keep the shifts below within range.
    if (fractionBits < 60 || fractionBits > 120) break;
    std::uint64_t q = static_cast<std::uint64_t>(z.high >> fractionBits);
    // Compared in 128 bits: with a small fractionBits the quotient can exceed 64 bits, and q would
    // have lost its top.
    if ((z.high >> fractionBits) >= kPow10[18]) {
      ++x;
      continue;
    }
    // One digit short, so x was too high.
    if (q < kPow10[17]) {
      --x;
      continue;
    }
    const U128 rest = z.high & ((static_cast<U128>(1) << fractionBits) - 1);
    const U128 half = static_cast<U128>(1) << (fractionBits - 1);
    // For 70 fraction bits the margin is 2^12 = 4096 units of z.high, far more than the few units
    // an inexact power can be off.
    const U128 margin = static_cast<U128>(1) << (fractionBits - 58);
    if (!p.exact && (rest > half ? rest - half : half - rest) <= margin) break;
    // q & 1 sends a true tie to the even neighbour; a z.low other than 0 makes it more than a tie.
    if (rest > half || (rest == half && (z.low != 0 || (q & 1) != 0))) ++q;
    // Rounding up 999999999999999999 gives 19 digits; one is dropped and the exponent raised to
    // keep 18.
    if (q == kPow10[18]) return {kPow10[17], x + 1};
    return {q, x};
  }
#endif
  return Expand18Slowly(v);
}

// Significant digits as text (no trailing zeros) and the decimal exponent of the first one.
struct DigitText {
  // Not terminated by a zero; count says how many characters are valid.
  char digits[20];
  int count;
  int exp10;
};

// Two characters for each number from 00 to 99: 42 starts at index 84. Dividing by 100 instead of
// 10 halves the number of divisions.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

DigitText MakeDigitText(std::uint64_t value, int width, int exp10) {
  // value must have exactly width digits, as it does in the calls with 15 and 18.
  DigitText t;
  int i = width;
  // Filled from the right, as % 100 yields the last pair first. An even width ends with i = 0; 15
  // leaves one digit for the line after the loop.
  for (; i >= 2; i -= 2) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    t.digits[i - 2] = kDigitPairs[pair];
    t.digits[i - 1] = kDigitPairs[pair + 1];
  }
  if (i == 1) t.digits[0] = static_cast<char>('0' + value);
  // Trailing zeros are cut off by shortening count, down to one digit at least; the exponent
  // belongs to the first digit and stays right. 125000000000000 becomes "125".
  t.count = width;
  while (t.count > 1 && t.digits[t.count - 1] == '0') --t.count;
  t.exp10 = exp10;
  return t;
}

// 15 significant digits, half away from zero on the 18-digit expansion.
DigitText Round15(Ext absValue) {
  const Decimal18 d = Expand18(absValue);
  // Drops the last three of the 18 digits, which the test below then looks at: 123456789012345500
  // gives 123456789012345 with 500 left, so the result ends in 346.
  std::uint64_t q = d.digits / 1000;
  int x = d.exp10;
  if (d.digits % 1000 >= 500) ++q;
  // 999999999999999 rounded up has 16 digits; 10^14 with the next exponent is the same value in
  // 15.
  if (q == kPow10[15]) {
    q = kPow10[14];
    ++x;
  }
  return MakeDigitText(q, 15, x);
}

char* PutZeros(char* out, long long n) {
  if (n <= 0) return out;
  std::memset(out, '0', static_cast<std::size_t>(n));
  return out + n;
}

char* PutDigits(char* out, const char* digits, int count) {
  std::memcpy(out, digits, static_cast<std::size_t>(count));
  return out + count;
}

char* PutPlain(char* out, const DigitText& t) {
  if (t.exp10 >= 0) {
    const int intDigits = t.exp10 + 1;
    if (t.count <= intDigits)
      return PutZeros(PutDigits(out, t.digits, t.count), intDigits - t.count);
    out = PutDigits(out, t.digits, intDigits);
    *out++ = ',';
    return PutDigits(out, t.digits + intDigits, t.count - intDigits);
  }
  *out++ = '0';
  *out++ = ',';
  out = PutZeros(out, -t.exp10 - 1);
  return PutDigits(out, t.digits, t.count);
}

char* PutExponent(char* out, const DigitText& t) {
  *out++ = t.digits[0];
  if (t.count > 1) {
    *out++ = ',';
    out = PutDigits(out, t.digits + 1, t.count - 1);
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, t.exp10).ptr;
}

// "INF", "-INF", "NAN", or nullptr for a finite value.
const char* NonFiniteText(Ext v) {
  // ParseNumberText rejects these three texts, so a result that was not finite cannot be read back
  // as a number.
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  return nullptr;
}

// Standard turns to an exponent for very large and very small values, Plain writes every place
// out.
enum class Notation { Standard, Plain };

std::string WriteRounded15(Ext value, Notation notation) {
  if (const char* special = NonFiniteText(value)) return special;
  if (value == 0) return "0";
  const DigitText t = Round15(std::fabs(value));
  // Written into a buffer first and copied into the string once: the standard text always fits
  // the one on the stack, a plain text of a large exponent takes its zeros from the heap.
  const bool plain = notation == Notation::Plain || (t.exp10 >= -4 && t.exp10 < 15);
  const std::size_t plainBound = static_cast<std::size_t>(t.count) +
                                 static_cast<std::size_t>(t.exp10 < 0 ? -t.exp10 : t.exp10) + 9;
  char local[48];
  std::string large;
  if (plain && plainBound > sizeof local) large.resize(plainBound);
  char* const first = large.empty() ? local : large.data();
  char* out = first;
  if (value < 0) *out++ = '-';
  out = plain ? PutPlain(out, t) : PutExponent(out, t);
  const auto length = static_cast<std::size_t>(out - first);
  if (large.empty()) return std::string(first, length);
  large.resize(length);
  return large;
}

}  // namespace

ParseStatus ParseNumberText(std::string_view text, long double& value) {
  if (text.size() > kMaxNumberTextLength) return ParseStatus::NotNumber;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Up to 19 significant digits go into an integer as they are read; value ~ mantissa *
  // 10^exp10, the exponent of the text added once it is read.
  std::uint64_t mantissa = 0;
  int kept = 0;
  long long exp10 = 0;
  bool dropped = false;  // a nonzero digit did not fit
  // Each run of digits in three plain loops: leading zeros, the digits kept, the rest. Once a
  // digit other than zero is kept the mantissa stays above zero.
  const auto keepDigits = [&] {
    const char* const first = p;
    const char* const stop = p + std::min<std::ptrdiff_t>(end - p, 19 - kept);
    while (p != stop && IsDigit(*p))
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    kept += static_cast<int>(p - first);
    return p - first;
  };
  const auto dropDigits = [&] {
    const char* const first = p;
    for (; p != end && IsDigit(*p); ++p) dropped |= *p != '0';
    return p - first;
  };
  const char* const intBegin = p;
  while (p != end && *p == '0') ++p;
  keepDigits();
  exp10 += dropDigits();
  const char* const intEnd = p;
  const char* fracBegin = p;
  const char* fracEnd = p;
  bool comma = false;
  if (p != end && *p == ',') {
    comma = true;
    fracBegin = ++p;
    if (mantissa == 0) {
      const char* const zeros = p;
      while (p != end && *p == '0') ++p;
      exp10 -= p - zeros;
    }
    exp10 -= keepDigits();
    dropDigits();
    fracEnd = p;
  }
  if (intBegin == intEnd && !comma) return ParseStatus::NotNumber;
  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool expNegative = false;
    if (p != end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
    // A digit left over once the exponent has reached 500 fails the end-of-text check below.
    while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    if (expNegative) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return ParseStatus::NotNumber;
  exp10 += exponent;

  if (mantissa == 0) {
    value = 0;  // "-," and "-0" are plain zero too
    return ParseStatus::Ok;
  }

  Ext result;
  if (!dropped && exp10 >= -27 && exp10 <= 27) {
    result = static_cast<Ext>(mantissa);
    if (exp10 > 0) {
      result *= kExtPow10[exp10];
    } else if (exp10 < 0) {
      result /= kExtPow10[-exp10];
    }
  } else if (const auto fast = dropped ? std::nullopt : ConvertWithPow10(mantissa, exp10, result)) {
    if (*fast != ParseStatus::Ok) return *fast;
  } else {
    std::string normalized;
    normalized.reserve(static_cast<std::size_t>(intEnd - intBegin + fracEnd - fracBegin) + 16);
    normalized.append(intBegin, intEnd);
    normalized.append(fracBegin, fracEnd);
    normalized += 'e';
    normalized += std::to_string(static_cast<long long>(exponent) - (fracEnd - fracBegin));
    const ParseStatus status = ConvertSlowly(normalized, exp10 + kept - 1, result);
    if (status != ParseStatus::Ok) return status;
  }
  // An underflow to zero keeps no sign.
  value = negative && result != 0 ? -result : result;
  return ParseStatus::Ok;
}

bool IsNumberText(std::string_view text) {
  long double value;
  // A number too large for the type counts as no number text too, as its status is Overflow.
  return ParseNumberText(text, value) == ParseStatus::Ok;
}

std::optional<FailureKind> ReadNumber(std::string_view text, long double& value) {
  switch (ParseNumberText(text, value)) {
    case ParseStatus::Ok:
      return std::nullopt;
    case ParseStatus::Overflow:
      return FailureKind::Overflow;
    case ParseStatus::NotNumber:
      break;
  }
  // Nothing here yields Underflow: a value too small to hold is read as 0 or a denormal and counts
  // as success.
  return FailureKind::Conversion;
}

long double NumberValue(std::string_view text) {
  long double value;
  // A failure leaves as an exception, so value is never returned unset.
  if (const std::optional<FailureKind> failure = ReadNumber(text, value))
    throw CalcFailure(*failure);
  return value;
}

std::string StandardNumberText(long double value) {
  return WriteRounded15(value, Notation::Standard);
}

std::string PlainNumberText(long double value) { return WriteRounded15(value, Notation::Plain); }

std::string TwoDecimalText(long double value) { return FixedPointText(value, 2); }

std::string FixedPointText(long double value, int decimals) {
  if (const char* special = NonFiniteText(value)) return special;
  const int n = decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
  // The count of 10^-n units as decimal digits, with room for n + 1 of them at least.
  char units[48];
  int length = 0;
  bool negative = false;
  auto putNumber = [&](std::uint64_t x) {
    length = static_cast<int>(std::to_chars(units, units + sizeof units, x).ptr - units);
  };
  if (value != 0) {
    const Decimal18 d = Expand18(std::fabs(value));
    if (d.exp10 >= 18) {
      // The largest values, 1,18973149535723176502E4932 among them, round to 18 digits above
      // the largest value and would read back as an overflow: they are cut instead.
      constexpr std::uint64_t kLargestDigits = 118973149535723176ULL;
      const std::uint64_t digits =
          d.exp10 == 4932 && d.digits > kLargestDigits ? kLargestDigits : d.digits;
      char text[32];
      char* out = text;
      if (value < 0) *out++ = '-';
      out = PutExponent(out, MakeDigitText(digits, 18, d.exp10));
      return std::string(text, out);
    }
    const int kept = d.exp10 + 1 + n;  // digits down to the n-th decimal, at most 36
    std::uint64_t r = 0;
    if (kept >= 18) {
      putNumber(d.digits);
      for (int i = 18; i < kept; ++i) units[length++] = '0';
      r = 1;
    } else if (kept >= 0) {
      const std::uint64_t divisor = kPow10[18 - kept];
      r = d.digits / divisor;
      if (d.digits % divisor >= divisor / 2) ++r;
      putNumber(r);
    } else {
      putNumber(0);
    }
    // A negative value that rounds to zero is written without its sign.
    negative = value < 0 && r != 0;
  } else {
    putNumber(0);
  }
  const int pad = n + 1 - length;
  std::string s;
  s.reserve(static_cast<std::size_t>(length + (pad > 0 ? pad : 0)) + 2);
  if (negative) s += '-';
  const int intDigits = length - n;
  if (intDigits > 0) {
    s.append(units, static_cast<std::size_t>(intDigits));
  } else {
    s += '0';
  }
  if (n > 0) {
    s += ',';
    if (pad > 0) s.append(static_cast<std::size_t>(pad - 1), '0');
    const int from = intDigits > 0 ? intDigits : 0;
    s.append(units + from, static_cast<std::size_t>(length - from));
  }
  return s;
}

}  // namespace veltox
