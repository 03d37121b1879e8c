#pragma once

#include "image/ConfigurationImage.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>

namespace ruz {

inline constexpr std::size_t ImageSize = 2048;
inline constexpr std::size_t ImageSumOffset = ImageSize - 4;

// A field's shape: one unsigned value or an array of them, element 0 first.
template <class T> struct FieldShape {
    using Element = T;
    static constexpr std::size_t count = 1;
    static constexpr bool isArray = false;
};
template <class T, std::size_t N> struct FieldShape<std::array<T, N>> {
    using Element = T;
    static constexpr std::size_t count = N;
    static constexpr bool isArray = true;
};

// One row of the image layout: the record's name for the field and where the record holds it.
template <class T> struct ImageField {
    using Type = T;
    using Element = typename FieldShape<T>::Element;
    static_assert(std::unsigned_integral<Element>, "image fields hold unsigned integers only");
    static constexpr std::size_t size = sizeof(Element) * FieldShape<T>::count;

    std::string_view name;
    T ConfigurationImage::*member;
};
template <class T> ImageField(std::string_view, T ConfigurationImage::*) -> ImageField<T>;

// The layout of the image and of bank.bin: every field of the record in byte order. The
// serialiser, the decoder and the size check below all walk this one table.
// Braces: clang before 16 cannot initialise an aggregate from parentheses.
#define RUZ_IMAGE_FIELD(member) (ImageField{#member, &ConfigurationImage::member})
inline constexpr std::tuple ImageFields{
    RUZ_IMAGE_FIELD(Par_0000),     RUZ_IMAGE_FIELD(Par_0004),     RUZ_IMAGE_FIELD(Par_0008),
    RUZ_IMAGE_FIELD(Par_0012),     RUZ_IMAGE_FIELD(Par_0016),     RUZ_IMAGE_FIELD(Par_0018),
    RUZ_IMAGE_FIELD(Par_0020),     RUZ_IMAGE_FIELD(Par_0024),     RUZ_IMAGE_FIELD(Par_0028),
    RUZ_IMAGE_FIELD(Par_0032),     RUZ_IMAGE_FIELD(Par_0036),     RUZ_IMAGE_FIELD(Ethernet_IP),
    RUZ_IMAGE_FIELD(Ethernet_SM),  RUZ_IMAGE_FIELD(Ethernet_GAT), RUZ_IMAGE_FIELD(Par_0052),
    RUZ_IMAGE_FIELD(Par_0054),     RUZ_IMAGE_FIELD(Par_0056),     RUZ_IMAGE_FIELD(Par_0058),
    RUZ_IMAGE_FIELD(RS232_Baud),   RUZ_IMAGE_FIELD(Par_0064),     RUZ_IMAGE_FIELD(RS232_Parity),
    RUZ_IMAGE_FIELD(Par_0068),     RUZ_IMAGE_FIELD(Par_0072),     RUZ_IMAGE_FIELD(Par_0076),
    RUZ_IMAGE_FIELD(Par_0080),     RUZ_IMAGE_FIELD(Par_0096),     RUZ_IMAGE_FIELD(Par_0100),
    RUZ_IMAGE_FIELD(Par_0104),     RUZ_IMAGE_FIELD(Par_0106),     RUZ_IMAGE_FIELD(Par_0108),
    RUZ_IMAGE_FIELD(Par_0128),     RUZ_IMAGE_FIELD(Par_0132),     RUZ_IMAGE_FIELD(Par_0256),
    RUZ_IMAGE_FIELD(Par_0260),     RUZ_IMAGE_FIELD(RS422_Baud),   RUZ_IMAGE_FIELD(Par_0304),
    RUZ_IMAGE_FIELD(RS422_Parity), RUZ_IMAGE_FIELD(Par_0308),     RUZ_IMAGE_FIELD(Par_0312),
    RUZ_IMAGE_FIELD(Par_0314),     RUZ_IMAGE_FIELD(Par_0316),     RUZ_IMAGE_FIELD(Par_0320),
    RUZ_IMAGE_FIELD(Par_0324),     RUZ_IMAGE_FIELD(Par_0328),     RUZ_IMAGE_FIELD(Par_0332),
    RUZ_IMAGE_FIELD(Par_0348),     RUZ_IMAGE_FIELD(Par_0350),     RUZ_IMAGE_FIELD(Par_0352),
    RUZ_IMAGE_FIELD(Par_0356),     RUZ_IMAGE_FIELD(Par_0360),     RUZ_IMAGE_FIELD(Par_0364),
    RUZ_IMAGE_FIELD(Par_0368),     RUZ_IMAGE_FIELD(Par_0372),     RUZ_IMAGE_FIELD(Par_0376),
    RUZ_IMAGE_FIELD(Par_1912),     RUZ_IMAGE_FIELD(Par_2040),     RUZ_IMAGE_FIELD(Image_Sum),
};
#undef RUZ_IMAGE_FIELD

// Calls visit(field) for every row of the table, in byte order.
template <class Visit> constexpr void ForEachImageField(Visit&& visit) {
    std::apply([&visit](const auto&... field) { (visit(field), ...); }, ImageFields);
}

constexpr std::size_t ImageFieldsSize() {
    std::size_t total = 0;
    ForEachImageField([&total](const auto& field) { total += field.size; });
    return total;
}

static_assert(ImageFieldsSize() == ImageSize, "the image fields must fill exactly 2048 bytes");
// Together with the check above: no member of the record is missing from the table.
static_assert(sizeof(ConfigurationImage) == ImageSize, "the record holds nothing but the image fields");
static_assert(std::get<std::tuple_size_v<decltype(ImageFields)> - 1>(ImageFields).member ==
                  &ConfigurationImage::Image_Sum,
              "the running sum closes the image");

} // namespace ruz
