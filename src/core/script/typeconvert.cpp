/*
 * Settles what a typed assignment does to its value. TargetType reads the declared type off the
 * target expression, and ConvertToType applies that type through TValue's conversions, whose
 * errors pass on to the caller.
 */
#include "core/script/tree.h"

TValue ConvertToType(TValue value, TTypeDecl type)
{
    switch (type) {
    case TTypeDecl::Variant:
        return value;
    case TTypeDecl::Integer:
        if (value.Kind() == TVarKind::Integer)
            return value;
        // Unlike the narrower types below, Integer does not wrap: 3000000000 throws an overflow
        // error.
        return TValue(value.ToInt32());
    case TTypeDecl::Int64:
        return TValue(value.ToInt64());
    // The small and unsigned types wrap into their range as an assignment in Delphi does.
    case TTypeDecl::Cardinal:
        // -1 becomes 4294967295, which FromInt keeps as Int64, while 5 stays an Integer.
        return TValue::FromInt(qint64(quint32(value.ToInt64())));
    case TTypeDecl::Word:
        return TValue(qint32(quint16(value.ToInt64())));
    case TTypeDecl::Byte:
        return TValue(qint32(quint8(value.ToInt64())));
    case TTypeDecl::SmallInt:
        // 40000 wraps to -25536.
        return TValue(qint32(qint16(value.ToInt64())));
    case TTypeDecl::ShortInt:
        return TValue(qint32(qint8(value.ToInt64())));
    case TTypeDecl::Boolean:
        return TValue(value.ToBool());
    case TTypeDecl::Double:
        return TValue(value.ToDouble());
    case TTypeDecl::String:
        return TValue(value.ToStr());
    }
    return value;
}

TTypeDecl TargetType(const TExpr& target)
{
    if (target.Kind == TExprKind::Local || target.Kind == TExprKind::Global) {
        const TVarDecl& d = static_cast<const TVarExpr&>(target).Decl;
        // An array variable assigned as a whole takes the value unconverted; its declared type
        // applies to elements.
        return d.IsArray ? TTypeDecl::Variant : d.Type;
    }
    if (target.Kind == TExprKind::Index) {
        // Only one index level is looked through: in a[1][2] the base is itself an index, so the
        // result is Variant.
        const TExpr& base = *static_cast<const TIndexExpr&>(target).Base;
        if (base.Kind == TExprKind::Local || base.Kind == TExprKind::Global) {
            const TVarDecl& d = static_cast<const TVarExpr&>(base).Decl;
            return d.IsArray ? d.Type : TTypeDecl::Variant;
        }
    }
    return TTypeDecl::Variant;
}
