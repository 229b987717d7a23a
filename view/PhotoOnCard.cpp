/*
 * Picks the photo's turn from the card and picture shapes; a square card counts as not portrait.
 */
#include "view/PhotoOnCard.h"

int32_t PhotoAngleOnCard(const DPoint& card, int32_t pictureWidth, int32_t pictureHeight)
{
    const bool portraitCard = card.y > card.x;
    if (pictureWidth >= pictureHeight && portraitCard)
        return 270;
    if (pictureHeight > pictureWidth && !portraitCard)
        return 90;
    return 0;
}

DPoint PhotoBoxOnCard(const DPoint& card, int32_t pictureWidth, int32_t pictureHeight)
{
    // Example: a 55 by 91 card with a 400 by 300 picture turns 270, so the box is 91 by 55.
    return PhotoAngleOnCard(card, pictureWidth, pictureHeight) == 0 ? card : DPoint{card.y, card.x};
}
