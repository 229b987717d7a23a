/*
 * Keeps an album's sub-albums in order, with m_childCount kept equal to the list's size, and finds
 * one by its exact name.
 */
#include "library/AlbumInfo.h"

KADRI_IMPLEMENT_CLASS(CAlbumInfo, Serializable, 0, false)

void CAlbumInfo::AddChild(std::unique_ptr<CAlbumInfo> child)
{
    m_children.push_back(std::move(child));
    m_childCount = int32_t(m_children.size());
}

CAlbumInfo* CAlbumInfo::FindChild(const std::string& childName) const
{
    for (const auto& child : m_children) {
        if (child->name == childName)
            return child.get();
    }
    return nullptr;
}
